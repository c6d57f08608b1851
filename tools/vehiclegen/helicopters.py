"""Helicopter templates: a cabin with glass, a tail boom and fin, skids, a main rotor with an intact
and a broken blade set, a tail rotor, the rotor guard trigger, four seats and the flight model."""
from vehiclegen import audio, empty, gun, mesh

# name, paint, trim, health, price, flight speed factor, beacon colours (or none)
HELICOPTERS = [
    dict(name="HeliCivil", paint="#E65100", trim="#FAFAFA", health=1500, price=45000, speed=10),
    # Twin guns under the nose, firing in turn, that look down more than up.
    dict(name="HeliPolice", paint="#1A237E", trim="#FAFAFA", health=2000, price=60000, speed=12,
         beacon=("#1565C0", "#C62828"),
         gun=dict(at=(0, 0.3, 2.55), height=0.15, barrel=0.9, muzzles=[-0.16, 0.16],
                  limits=(-10, 60), fields={"fire_rate": 0.08, "damage": 30, "accuracy": 4,
                                            "force": 8000, "fire_max_range": 300,
                                            "muzzle_scale": 1.5})),
]

ROTOR = (0, 2.75, 0.5)  # hub of the main rotor
GLASS = [0.55, 0.72, 0.85, 0.6]


def rotor(name, pos, mount_rot, span, chord, broken):
    """A rotor spun about its own z axis: the mount turns that axis, the rotor object spins."""
    blades = [mesh("BladeA", (0, 0, 0), (span, chord, 0.05), "#263238"),
              mesh("BladeB", (0, 0, 0), (chord, span, 0.05), "#263238")]
    children = [empty("Normal", (0, 0, 0), children=blades),
                mesh("Hub", (0, 0, 0), (0.35, 0.35, 0.25), "#37474F", "cylinder",
                     rot=(90, 0, 0))]
    if broken:
        stubs = [mesh("StubA", (0, 0, 0), (span * 0.22, chord, 0.05), "#263238"),
                 mesh("StubB", (0, 0, 0), (chord, span * 0.18, 0.05), "#263238")]
        damaged = empty("Damage", (0, 0, 0), children=stubs)
        damaged["active"] = False
        children.append(damaged)
    return empty(name + "Mount", pos, children=[empty(name, (0, 0, 0), children=children)]) | {
        "rotation": list(mount_rot)}


def body_parts(h):
    paint, trim = h["paint"], h["trim"]
    parts = [
        mesh("Cabin", (0, 1.55, 0.55), (1.9, 1.8, 3.4), paint, "sphere", "Specular"),
        mesh("Band", (0, 1.2, 0.45), (1.93, 0.25, 3.0), trim, "sphere"),
        mesh("Canopy", (0, 1.8, 1.45), (1.6, 1.25, 1.7), GLASS, "sphere",
             shader="Transparent/Diffuse"),
        mesh("Boom", (0, 1.75, -3.0), (0.35, 0.35, 4.4), paint, shader="Specular"),
        mesh("Fin", (0, 2.25, -5.05), (0.1, 1.1, 0.7), paint, shader="Specular"),
        mesh("Stabiliser", (0, 1.8, -4.6), (1.5, 0.06, 0.4), trim),
        mesh("Mast", (0, 2.55, 0.5), (0.22, 0.2, 0.22), "#37474F", "cylinder"),
        mesh("Engine", (0, 2.3, -0.2), (1.0, 0.5, 1.6), "#455A64"),
    ]
    for side in (-1, 1):
        parts.append(mesh("Skid%s" % ("L" if side < 0 else "R"), (side * 0.85, 0.06, 0.45),
                          (0.1, 0.1, 3.1), "#212121"))
        for z in (-0.3, 1.2):
            parts.append(mesh("Strut", (side * 0.75, 0.4, z), (0.08, 0.7, 0.08), "#212121",
                              rot=(0, 0, side * -12)))
    if h.get("beacon"):
        a, b = h["beacon"]
        parts += [mesh("BeaconLeft", (-0.25, 2.47, 1.0), (0.3, 0.1, 0.2), a, shader="Unlit/Color"),
                  mesh("BeaconRight", (0.25, 2.47, 1.0), (0.3, 0.1, 0.2), b, shader="Unlit/Color")]
    return parts


def seats(n):
    place, objs = [], []
    spots = [(-0.42, 1.0, 1.15), (0.42, 1.0, 1.15), (-0.42, 1.0, 0.15), (0.42, 1.0, 0.15)]
    for i, (x, y, z) in enumerate(spots):
        side = -1 if x < 0 else 1
        objs.append(empty("Seat%d" % i, (x, y, z)))
        objs.append(empty("Door%d" % i, (side * 2.0, 0, z)))
        place.append({"point": {"ref": "%s/Seat%d" % (n, i)},
                      "door_point": {"ref": "%s/Door%d" % (n, i)},
                      "direction": "left" if side < 0 else "right", "anim": 1})
    return place, objs


def build(h):
    n = h["name"]
    place, seat_objs = seats(n)
    body = {"name": "Body", "components": [
        {"type": "BoxCollider", "fields": {"size": [1.9, 2.1, 3.6], "center": [0, 1.1, 0.5],
                                           "material": {"name": "Metal (Instance)"}}}],
            "children": body_parts(h)}
    tail = {"name": "Tail", "components": [
        {"type": "BoxCollider", "fields": {"size": [0.4, 0.7, 4.6], "center": [0, 1.85, -3.2]}}]}
    guard = {"name": "RotorGuard", "position": list(ROTOR), "layer": 2, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [9.5, 0.5, 9.5]}},
        {"type": "sc_trigger"}]}
    main = rotor("Rotor", ROTOR, (-90, 0, 0), 9.5, 0.3, True)
    back = rotor("TailRotor", (0.22, 2.25, -5.1), (0, 90, 0), 1.5, 0.14, False)
    components = [
        {"type": "Rigidbody", "fields": {"mass": 1500, "drag": 0.05, "angular_drag": 4,
                                         "collision_detection_mode": 1}},
        {"type": "network_view", "fields": {"observed_types": ["sc_vehicle_network"]}},
        {"type": "sc_vehicle", "fields": {
            "type": "helicopter", "icon": 2, "size": [2.2, 3.2, 9.5], "offset_pos": 0.1,
            "health": h["health"], "health_max": h["health"], "price": h["price"],
            "height_max": 100, "baggage_scale": 2, "place": place, "baggage_place": [],
            "camera_point": [{"index": 3, "target": {"ref": n + "/CameraPoint"}},
                             {"index": 4, "target": {"ref": n + "/CameraPointFar"}}],
            "detail_color": [{"ref": n + "/Body/Cabin"}, {"ref": n + "/Body/Boom"},
                             {"ref": n + "/Body/Fin"}],
            "glass": [{"ref": n + "/Body/Canopy"}],
            "crash_door_point": {"ref": n + "/Door0"}, "ray_collision": {"ref": n + "/RayTarget"},
            "bot_ray_left": {"ref": n + "/RayLeft"}, "bot_ray_right": {"ref": n + "/RayRight"},
            "audio_source": {"ref": n}, "audio_source_crush": {"ref": n + "/Sounds"},
            "sount_engine": "sounds/engine_heli.wav", "set_color": False, "color": h["paint"],
            "script_turret": {"ref": n} if h.get("gun") else None,
        }},
        {"type": "sc_vehicle_network"},
        {"type": "sc_helicopter", "fields": {
            "script_rotor_trigger": {"ref": n + "/RotorGuard"},
            "rotor1": {"ref": n + "/RotorMount/Rotor"},
            "rotor_back": {"ref": n + "/TailRotorMount/TailRotor"},
            "rotor_normal": {"ref": n + "/RotorMount/Rotor/Normal"},
            "rotor_damage": {"ref": n + "/RotorMount/Rotor/Damage"},
            "back_collider": {"ref": n + "/Tail"}, "speed": h["speed"], "rotation_speed": 10}},
        audio("sounds/engine_heli.wav", True, 1.0),
    ]
    children = [body, tail, guard, main, back] + seat_objs + [
        empty("RayTarget", (0, 1.5, 0.5)), empty("RayLeft", (-1.2, 1.5, 2.5)), empty("RayRight", (1.2, 1.5, 2.5)),
        empty("CameraPoint", (0, 4.5, -10)), empty("CameraPointFar", (0, 7, -16)),
        empty("Sounds", (0, 1, 0), components=[audio(None, False)])]
    if h.get("gun"):
        mount, turret = gun(n, h["gun"])
        children.append(mount)
        components.append(turret)
    return {"format": 1, "object": {"name": n, "components": components, "children": children}}
