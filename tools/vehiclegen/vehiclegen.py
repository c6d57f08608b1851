#!/usr/bin/env python3
"""Writes the car templates under data/templates/vehicles/ from one shared structure, and their
meshes (lofted bodies, cabins with glass, lamps, tyres and rims) under data/meshes/vehicles/.

Run from the repository root: python3 tools/vehiclegen/vehiclegen.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "meshlib")]
import meshes  # noqa: E402

OUT = os.path.join("data", "templates", "vehicles")
MESH_DIR = os.path.join("meshes", "vehicles")
MESH_OUT = os.path.join("data", MESH_DIR)

# name, body (width, body height, length), cabin (height, length, z offset), wheel radius,
# mass, paint, power, top speed, engine clip, seats, cargo places, siren, extras
CARS = [
    dict(name="Sedan", size=(1.8, 0.6, 4.4), cabin=(0.55, 2.2, -0.2), r=0.36, mass=1300,
         paint="#3A6EA5", power=120, top=200, clip="engine_car_0", seats=4, cargo=1),
    dict(name="Hatchback", size=(1.7, 0.6, 3.8), cabin=(0.6, 2.2, -0.5), r=0.34, mass=1100,
         paint="#C62828", power=110, top=185, clip="engine_car_1", seats=4, cargo=1),
    dict(name="Suv", size=(1.95, 0.8, 4.7), cabin=(0.7, 2.9, -0.4), r=0.42, mass=1900,
         paint="#2E7D32", power=150, top=190, clip="engine_car_2", seats=4, cargo=2),
    dict(name="Pickup", size=(1.95, 0.75, 5.2), cabin=(0.7, 1.8, 0.6), r=0.42, mass=1900,
         paint="#EF6C00", power=150, top=180, clip="engine_truck", seats=2, cargo=2),
    dict(name="Van", size=(1.95, 1.0, 5.0), cabin=(0.9, 4.2, -0.3), r=0.38, mass=2200,
         paint="#ECEFF1", power=140, top=160, clip="engine_truck", seats=2, cargo=3),
    dict(name="Truck", size=(2.4, 1.1, 7.5), cabin=(1.2, 2.0, 2.4), r=0.5, mass=6000,
         paint="#455A64", power=260, top=140, clip="engine_truck", seats=2, cargo=4),
    dict(name="Sports", size=(1.9, 0.5, 4.3), cabin=(0.45, 1.8, -0.3), r=0.35, mass=1250,
         paint="#F9A825", power=170, top=220, clip="engine_car_3", seats=2, cargo=0),
    dict(name="Police", size=(1.85, 0.6, 4.6), cabin=(0.55, 2.3, -0.2), r=0.36, mass=1450,
         paint="#1A1A1A", power=145, top=210, clip="engine_car_0", seats=4, cargo=1,
         siren="siren_police", beacon=("#1565C0", "#C62828")),
    dict(name="Taxi", size=(1.8, 0.6, 4.5), cabin=(0.55, 2.2, -0.2), r=0.36, mass=1350,
         paint="#FBC02D", power=120, top=195, clip="engine_car_1", seats=4, cargo=1,
         sign=True),
    dict(name="Ambulance", size=(2.1, 1.1, 5.6), cabin=(1.0, 3.6, -0.7), r=0.4, mass=3000,
         paint="#FAFAFA", power=170, top=170, clip="engine_truck", seats=4, cargo=1,
         siren="siren_ambulance", beacon=("#C62828", "#C62828")),
    dict(name="FireEngine", size=(2.5, 1.3, 8.0), cabin=(1.1, 2.2, 2.6), r=0.52, mass=9000,
         paint="#B71C1C", power=320, top=140, clip="engine_truck", seats=4, cargo=2,
         siren="siren_fire", beacon=("#C62828", "#F9A825"), water=True),
    # A pickup with a machine gun on a ring above the bed.
    dict(name="Technical", size=(1.95, 0.75, 5.2), cabin=(0.7, 1.8, 0.6), r=0.42, mass=2100,
         paint="#6D6A4F", power=160, top=170, clip="engine_truck", seats=2, cargo=0,
         gun=dict(at=(0, 1.3, -1.3), height=0.45, barrel=1.5, muzzles=[0], limits=(-50, 5),
                  fields={"fire_rate": 0.12, "damage": 40, "accuracy": 3, "force": 15000,
                          "fire_max_range": 150, "muzzle_scale": 2})),
]


def towing(car, length=6.0, mass=2500):
    """A truck that pulls a flatbed trailer with a crate on it. The trailer is a body of its own
    under the truck, hung on the truck's rear by a ball joint; its wheels roll by sc_trailer."""
    n = car["name"]
    data = build(car)
    root = data["object"]
    w, hb, l = car["size"]
    r = car["r"]
    bottom = -r * 0.45
    gap = 0.9
    deck_y = bottom + 0.55
    base = n + "/Trailer"
    wheel_objs, wheels = [], []
    wx = w / 2 - 0.25
    for i, z in enumerate((-length / 2 + 1.2, -length / 2 + 2.4)):
        for side, x in (("L", -wx), ("R", wx)):
            wn = "Wheel%s%d" % (side, i)
            tyre = mesh("Tyre", (0, 0, 0), (2 * r, 0.13, 2 * r), "#1C1C1C", file("tyre"),
                        rot=(0, 0, 90), children=[
                            mesh("Hub", (0, 0, 0), (0.55, 1.05, 0.55), "#B0BEC5", file("rim"),
                                 shader="Specular")])
            wheel_objs.append(empty(wn, (x, 0, z), children=[tyre]))
            wheels.append({"wheel_transform": {"ref": "%s/Wheels/%s" % (base, wn)},
                           "bake": i == 0})
    body = {"name": "Body", "components": [
        {"type": "BoxCollider", "fields": {"size": [w, 0.3, length], "center": [0, deck_y, 0],
                                           "material": {"name": "Metal (Instance)"}}},
        {"type": "BoxCollider", "fields": {"size": [w * 0.8, 1.3, length * 0.5],
                                           "center": [0, deck_y + 0.8, -0.4]}}],
            "children": [
                mesh("Deck", (0, deck_y, 0), (w, 0.25, length), "#5D4037"),
                mesh("Crate", (0, deck_y + 0.8, -0.4), (w * 0.8, 1.3, length * 0.5), "#8D6E63"),
                mesh("Bar", (0, deck_y, length / 2 + gap / 2), (0.15, 0.12, gap + 0.4), "#212121")]}
    trailer = {"name": "Trailer", "position": [0, 0, -l / 2 - gap - length / 2],
               "components": [
                   {"type": "Rigidbody", "fields": {"mass": mass, "drag": 0.02, "angular_drag": 0.5,
                                                    "collision_detection_mode": 1}},
                   {"type": "ConfigurableJoint", "fields": {
                       "connected_body": {"ref": n}, "anchor": [0, deck_y, length / 2 + gap]}},
                   {"type": "sc_trailer", "fields": {
                       "parent_wheels": {"ref": base + "/Wheels"},
                       "centr_mass": {"ref": base + "/CentreOfMass"},
                       "rigid_body": {"ref": base},
                       "wheels": {"wheel_new": wheels, "bake_particles": True,
                                  "brakeParticlePerfab": "vehicles/WheelSmoke",
                                  "setting": {"Radius": r, "Weight": 1000, "Distance": 0.2,
                                              "springs": 40000, "dampers": 3000}}}}],
               "children": [body, empty("Wheels", (0, 0, 0), children=wheel_objs),
                            empty("CentreOfMass", (0, 0.2, -length / 2 + 1.8))]}
    root["children"].append(trailer)
    root["name"] = n
    return data


def siren(n, clip, at, left, right):
    """The siren's sound and its flare lights on the beacon bar, lit in turn across the sides;
    every light starts dark."""
    spots = [(-0.42, left), (0.17, right), (-0.17, left), (0.42, right)]
    flares = [{"name": "Flare%d" % i, "position": [x, 0.12, 0], "components": [
        {"type": "LensFlare", "enabled": False, "fields": {
            "sprite": "textures/hud/flare.png", "color": colour, "size": [1.1, 1.1]}}]}
        for i, (x, colour) in enumerate(spots)]
    base = n + "/Body/Sirena"
    return empty("Sirena", at, children=flares, components=[
        audio("sounds/%s.wav" % clip, True, 0.8),
        {"type": "sc_sirena", "fields": {
            "sound": ["sounds/%s.wav" % clip], "audio_source": {"ref": base},
            "lights": [{"ref": "%s/Flare%d" % (base, i)} for i in range(len(spots))]}}])


def gun(n, g):
    """A mounted gun: a ring turned in yaw and a barrel pitched in it, the aim pointer and its
    origin beside the ring, muzzle spots at the barrel's end, the shot sound on the mount."""
    base = n + "/Gun"
    spots = [empty("Muzzle%d" % i, (x, 0, g["barrel"])) for i, x in enumerate(g["muzzles"])]
    tubes = [mesh("Tube%d" % i, (x, 0, g["barrel"] / 2), (0.09, g["barrel"] / 2, 0.09), "#263238",
                  "cylinder", rot=(90, 0, 0)) for i, x in enumerate(g["muzzles"])]
    barrel = empty("Barrel", (0, g["height"], 0), children=tubes + spots + [
        mesh("Breech", (0, 0, 0), (0.22, 0.22, 0.45), "#37474F"),
        empty("Muzzle", (g["muzzles"][0], 0, g["barrel"]))])
    ring = empty("Ring", (0, 0, 0), children=[
        mesh("Base", (0, g["height"] / 4, 0), (0.6, g["height"] / 4, 0.6), "#37474F", "cylinder"),
        mesh("Post", (0, g["height"] * 0.7, 0), (0.12, g["height"] * 0.4, 0.12), "#263238"),
        barrel])
    mount = empty("Gun", g["at"], components=[audio(None, False, 0.9)], children=[
        ring, empty("AimFrom", (0, g["height"], 0)), empty("Aim", (0, g["height"], 0))])
    fields = {
        "type": g.get("type", "bullet"), "bullet": g.get("bullet", "weapons/tracer"),
        "muzzle_flash": "weapons/muzzle_flash", "muzzle_flash_lod": "weapons/muzzle_flash",
        "turret": {"ref": base + "/Ring"}, "dulo": {"ref": base + "/Ring/Barrel"},
        "dir_point": {"ref": base + "/Aim"}, "dir_point2": {"ref": base + "/AimFrom"},
        "shot_point": {"ref": base + "/Ring/Barrel/Muzzle"},
        "shot_points": [{"ref": "%s/Ring/Barrel/Muzzle%d" % (base, i)}
                        for i in range(len(g["muzzles"]))] if len(g["muzzles"]) > 1 else [],
        "audio_source": {"ref": base}, "sound_shoot": [g.get("sound", "sounds/shot_rifle.wav")],
        "dulo_angle_max": list(g["limits"]), "cross": 0}
    fields.update(g["fields"])
    return mount, {"type": "sc_vehicle_turret", "fields": fields}


def mesh(name, pos, scale, color, mesh_name="box", shader="Diffuse", rot=None, children=None):
    """A drawn part: a built-in shape by name, or a generated mesh file by its .glb path."""
    source = mesh_name if mesh_name.endswith(".glb") else "builtin:" + mesh_name
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [
               {"type": "MeshFilter", "fields": {"mesh": source}},
               {"type": "MeshRenderer", "fields": {"materials": [{"shader": shader, "color": color}]}}]}
    if rot:
        obj["rotation"] = list(rot)
    if children:
        obj["children"] = children
    return obj


def empty(name, pos, children=None, components=None):
    obj = {"name": name, "position": list(pos)}
    if components:
        obj["components"] = components
    if children:
        obj["children"] = children
    return obj


def audio(clip, loop, volume=1.0, play=False):
    return {"type": "AudioSource", "fields": {
        "clip": clip, "loop": loop, "volume": volume, "play_on_awake": play,
        "spatial_blend": 1, "min_distance": 4, "max_distance": 120}}


def build(car):
    n = car["name"]
    w, hb, l = car["size"]
    ch, cl, cz = car["cabin"]
    r = car["r"]
    bottom = -r * 0.45
    body_y = bottom + hb / 2
    cabin_y = bottom + hb + ch / 2
    height = r + 0.15 + hb + ch - r * 0.45 + 0.1
    wx, wz = w / 2 - 0.22, l / 2 - max(0.85, r * 2.1)
    wheel_spots = {"WheelFL": (-wx, wz), "WheelFR": (wx, wz), "WheelRL": (-wx, -wz),
                   "WheelRR": (wx, -wz)}
    wheel_objs = []
    for wn, (x, z) in wheel_spots.items():
        tyre = mesh("Tyre", (0, 0, 0), (2 * r, 0.13, 2 * r), "#1C1C1C", file("tyre"),
                    rot=(0, 0, 90), children=[
                        mesh("Hub", (0, 0, 0), (0.55, 1.05, 0.55), "#B0BEC5", file("rim"),
                             shader="Specular")])
        wheel_objs.append(empty(wn, (x, 0, z), children=[tyre]))

    write_meshes(car, wheel_spots)
    glass = [0.55, 0.72, 0.85, 0.55]
    lamp_y = body_y + hb * 0.2
    body_children = [
        empty("Shell", (0, 0, 0), children=[
            mesh("Mesh", (0, 0, 0), (1, 1, 1), car["paint"], file(n + "_body"), "Specular")]),
        mesh("Cabin", (0, 0, 0), (1, 1, 1), car["paint"], file(n + "_cabin"), "Specular"),
        mesh("Windshield", (0, 0, 0), (1, 1, 1), glass, file(n + "_windshield"),
             shader="Transparent/Diffuse"),
        mesh("RearWindow", (0, 0, 0), (1, 1, 1), glass, file(n + "_rear_window"),
             shader="Transparent/Diffuse"),
        mesh("SideWindows", (0, 0, 0), (1, 1, 1), glass, file(n + "_side_windows"),
             shader="Transparent/Diffuse"),
        mesh("BumperFront", (0, bottom + 0.12, l / 2 + 0.02), (w * 0.98, 0.2, 0.14), "#263238"),
        mesh("BumperBack", (0, bottom + 0.12, -l / 2 - 0.02), (w * 0.98, 0.2, 0.14), "#263238"),
        mesh("HeadLights", (0, lamp_y, l / 2 + 0.005), (1, 1, 1), "#FFF8E1",
             file(n + "_head_lights"), shader="Unlit/Color"),
        mesh("BackLight", (0, lamp_y, -l / 2 - 0.005), (1, 1, 1), [0.5, 0.5, 0.5, 1],
             file(n + "_back_lights"), shader="Unlit/Color"),
    ]
    if car.get("sign"):
        body_children.append(mesh("TaxiSign", (0, cabin_y + ch / 2 + 0.1, cz), (0.6, 0.18, 0.25),
                                   "#FFEB3B", shader="Unlit/Color"))
    sirena = None
    if car.get("beacon"):
        a, b = car["beacon"]
        beacon_y = cabin_y + ch / 2 + 0.08
        bz = cz + (cl / 2 - 0.3 if l > 6 else 0)
        body_children.append(mesh("BeaconLeft", (-0.3, beacon_y, bz), (0.5, 0.14, 0.25), a,
                                  shader="Unlit/Color"))
        body_children.append(mesh("BeaconRight", (0.3, beacon_y, bz), (0.5, 0.14, 0.25), b,
                                  shader="Unlit/Color"))
        sirena = siren(n, car["siren"], (0, beacon_y, bz), a, b)

    body = {"name": "Body", "components": [
        {"type": "BoxCollider", "fields": {"size": [w, hb + ch, l],
                                           "center": [0, bottom + (hb + ch) / 2, 0],
                                           "material": {"name": "Metal (Instance)"}}}],
            "children": body_children}

    # A seat point is where the seated character's hips go: low enough that the head (with a hat)
    # stays under the roof, high enough that the shoulders show above the door line.
    top, roof = bottom + hb, bottom + hb + ch
    seat_y = round(max(bottom + 0.05, min(top - 0.25, roof - 0.95)), 3)
    seats, seat_objs = [], []
    # Both rows inside the cabin, the front one just behind the windshield.
    front_row = cz + cl / 2 - 0.7
    rows = [round(front_row, 3), round(max(front_row - 1.0, cz - cl / 2 + 0.3), 3)]
    for i in range(car["seats"]):
        side = -1 if i % 2 == 0 else 1
        z = rows[i // 2]
        seat_objs.append(empty("Seat%d" % i, (side * 0.4, seat_y, z)))
        seat_objs.append(empty("Door%d" % i, (side * (w / 2 + 0.7), 0, z)))
        seats.append({"point": {"ref": "%s/Seat%d" % (n, i)},
                      "door_point": {"ref": "%s/Door%d" % (n, i)},
                      "direction": "left" if side < 0 else "right", "anim": 1})
    cargo, cargo_objs = [], []
    for i in range(car["cargo"]):
        z = -l / 2 + 0.6 + i * 0.7
        cargo_objs.append(empty("Cargo%d" % i, (0, bottom + hb + 0.05, z)))
        cargo.append({"point": {"ref": "%s/Cargo%d" % (n, i)}})

    wheels_new = []
    for wn in wheel_spots:
        front = wn.startswith("WheelF")
        wheels_new.append({"wheel_transform": {"ref": "%s/Wheels/%s" % (n, wn)},
                           "drive": not front or n == "Sports" and False, "steer": front,
                           "bake": True, "activate_particles": not front})
    # Heavy vehicles: four-wheel drive so that they still climb.
    if car["mass"] >= 2500 or n == "Suv":
        for wh in wheels_new:
            wh["drive"] = True

    gears = [-10, 9, 6, 4.5, 3, 2.5]
    torque_scale = car["mass"] / 1300.0
    # Our wheel's tyre force follows the load with slip in m/s: a fifth of the nominal power
    # keeps first gear inside the tyres' grip. The drive force follows the nominal power, shared
    # by the driven wheels, so acceleration goes with power to weight (heavy vehicles are slow).
    # Top speed in km/h becomes the controller's unit.
    driven = sum(1 for wh in wheels_new if wh["drive"])
    power = car["power"] * 0.2 * 2.0 / driven
    limit = round(car["top"] / 3.6 * 2.7, 1)
    components = [
        {"type": "Rigidbody", "fields": {"mass": car["mass"], "drag": 0.02, "angular_drag": 0.5,
                                         "collision_detection_mode": 1}},
        # Online the car is created over the network by its template name; its replication
        # streams the owner's state.
        {"type": "network_view", "fields": {"observed_types": ["sc_vehicle_network"]}},
        {"type": "sc_vehicle", "fields": {
            "type": "car", "icon": 1, "size": [w + 0.2, height, l + 0.2], "offset_pos": r + 0.15,
            "health": 1000, "health_max": 1000, "price": int(4000 + car["power"] * 60),
            "baggage_scale": 3 if car["cargo"] >= 2 else 2,
            "place": seats, "baggage_place": cargo,
            "camera_point": [{"index": 3, "target": {"ref": n + "/CameraPoint"}},
                             {"index": 4, "target": {"ref": n + "/CameraPointFar"}}],
            "detail_color": [{"ref": n + "/Body/Shell/Mesh"}, {"ref": n + "/Body/Cabin"}],
            "glass": [{"ref": n + "/Body/Windshield"}, {"ref": n + "/Body/RearWindow"},
                      {"ref": n + "/Body/SideWindows"}],
            "wheels": {"ref": n + "/Wheels"}, "sounds": {"ref": n + "/Sounds"},
            "crash_door_point": {"ref": n + "/Door0"},
            "back_light": {"ref": n + "/Body/BackLight"},
            "audio_source": {"ref": n}, "audio_source_crush": {"ref": n + "/Sounds"},
            "sount_engine": "sounds/%s.wav" % car["clip"],
            "set_color": not car.get("beacon") and not car.get("sign"),
            "color": car["paint"], "script_sirena": {"ref": n + "/Body/Sirena"} if sirena else None,
            "script_turret": {"ref": n} if car.get("gun") or car.get("water") else None,
        }},
        {"type": "sc_vehicle_network"},
        {"type": "VehicleControl", "fields": {
            "activeControl": True, "parent_wheels": {"ref": n + "/Wheels"},
            "carWheels": {"wheel_new": wheels_new,
                          "setting": {"Radius": r, "Weight": 1000, "Distance": 0.2}},
            "carSounds": {"nitro": {"ref": n + "/Sounds/Nitro"},
                          "switchGear": {"ref": n + "/Sounds/Gear"}},
            "carParticles": {"bake_particles": True,
                             "brakeParticlePerfab": "vehicles/WheelSmoke"},
            "carSetting": {"springs": 25000 * torque_scale, "dampers": 1500 * torque_scale,
                           "carPower": round(power, 2), "shiftPower": round(power * 1.25, 2),
                           "brakePower": 8000 * torque_scale, "gears": gears,
                           "LimitForwardSpeed": limit, "shiftCentre": [0, -0.6, 0]},
        }},
        audio("sounds/%s.wav" % car["clip"], True, 0.8),
    ]
    if sirena:
        body["children"].append(sirena)
    if car.get("water"):
        body["children"].append(water_cannon(n, roof, l))
        # A water turret: it turns the cannon towards the aim point and sprays, never shoots.
        components.append({"type": "sc_vehicle_turret", "fields": {
            "type": "water", "turret": {"ref": n + "/Body/Cannon"},
            "shot_point": {"ref": n + "/Body/Cannon/Nozzle"}, "fire_max_range": 50, "cross": 0}})
    children = [body, empty("Wheels", (0, 0, 0), children=wheel_objs)] + seat_objs + cargo_objs
    if car.get("gun"):
        mount, turret = gun(n, car["gun"])
        children.append(mount)
        components.append(turret)
    children += [
        empty("CameraPoint", (0, height + 1.2, -l / 2 - 4.5)),
        empty("CameraPointFar", (0, height + 2.5, -l / 2 - 8)),
        empty("Sounds", (0, 0.3, 0), components=[audio(None, False)], children=[
            empty("Nitro", (0, 0, -l / 2), components=[audio("sounds/engine_car_3.wav", True, 0)]),
            empty("Gear", (0, 0, 0), components=[audio("sounds/ui_click.wav", False, 0.4)])]),
        empty("HeadLight", (0, body_y, l / 2 + 0.2), components=[
            {"type": "Light", "fields": {"type": "spot", "color": [1, 0.96, 0.85], "intensity": 1.2,
                                         "range": 25, "spot_angle": 50}}]),
    ]
    # The head light is off by default: a city full of parked cars would light every street.
    children[-1]["active"] = False
    components.append(lod_group(n, children))
    return {"format": 1, "object": {"name": n, "components": components, "children": children}}


def file(name):
    return MESH_DIR.replace(os.sep, "/") + "/" + name + ".glb"


def write_meshes(car, wheel_spots):
    """The body, cabin, glass and lamps of one car, in the car's own frame."""
    n = car["name"]
    w, hb, l = car["size"]
    ch, cl, cz = car["cabin"]
    r = car["r"]
    bottom = -r * 0.45
    dims = {"half_width": w / 2, "length": l, "bottom": bottom, "belt": bottom + hb,
            "roof": bottom + hb + ch, "r": r, "cabin_rear": cz - cl / 2, "cabin_front": cz + cl / 2,
            "wheels_z": sorted({z for _, z in wheel_spots.values()}),
            "boxy": hb >= 0.95 or cl >= 3.5}
    meshes.lower_body(car, dims).write(os.path.join(MESH_OUT, n + "_body.glb"))
    cabin, front, rear, sides = meshes.cabin(dims)
    cabin.write(os.path.join(MESH_OUT, n + "_cabin.glb"))
    front.write(os.path.join(MESH_OUT, n + "_windshield.glb"))
    rear.write(os.path.join(MESH_OUT, n + "_rear_window.glb"))
    sides.write(os.path.join(MESH_OUT, n + "_side_windows.glb"))
    spread = w / 2 - 0.28
    meshes.lamps(w / 2, spread, (0.34, 0.13, 0.04)).write(
        os.path.join(MESH_OUT, n + "_head_lights.glb"))
    meshes.lamps(w / 2, spread, (0.3, 0.14, 0.04)).write(
        os.path.join(MESH_OUT, n + "_back_lights.glb"))


def renderers(obj, path):
    found = [path] if any(c["type"] == "MeshRenderer" for c in obj.get("components", [])) else []
    for child in obj.get("children", []):
        found += renderers(child, path + "/" + child["name"])
    return found


def lod_group(n, children):
    """Every part near the camera, the painted body alone further out, nothing beyond."""
    near = []
    for child in children:
        near += renderers(child, n + "/" + child["name"])
    far = [p for p in near if p in (n + "/Body/Shell/Mesh", n + "/Body/Cabin")]
    return {"type": "LODGroup", "fields": {"lods": [
        {"distance": 60, "renderers": [{"ref": p} for p in near]},
        {"distance": 300, "renderers": [{"ref": p} for p in far]}]}}


def smoke():
    return {"format": 1, "object": {"name": "WheelSmoke", "components": [
        {"type": "ParticleSystem", "fields": {
            "play_on_awake": False, "looping": True, "emission_rate": 5, "start_lifetime": 1.2,
            "start_speed": 0.6, "start_size": 0.4, "end_size": 1.6, "cone_angle": 60,
            "gravity_modifier": -0.05, "simulation_space": "world",
            "start_color": [0.85, 0.85, 0.85, 0.6], "end_color": [0.9, 0.9, 0.9, 0]}},
        audio(None, True, 0)]}}


def particles(fields):
    base = {"play_on_awake": True, "looping": False, "emission_rate": 0,
            "simulation_space": "world", "cone_angle": 180}
    base.update(fields)
    return {"type": "ParticleSystem", "fields": base}


def water_cannon(n, roof, l):
    # The fire engine's water cannon on the roof behind the cabin: its nozzle sprays a jet of
    # water particles towards the gun's aim point while the fire button is held.
    return empty("Cannon", (0, roof + 0.15, -l / 6), components=[
        {"type": "sc_water_cannon", "fields": {
            "nozzle": {"ref": n + "/Body/Cannon/Nozzle"},
            "water": {"ref": n + "/Body/Cannon/Nozzle/Water"},
            "audio_source": {"ref": n + "/Body/Cannon/Nozzle"}}}], children=[
        mesh("Base", (0, 0, 0), (0.7, 0.3, 0.7), "#B0BEC5"),
        mesh("Barrel", (0, 0.25, 0.8), (0.22, 0.22, 1.8), "#90A4AE"),
        empty("Nozzle", (0, 0.25, 1.75), components=[audio("sounds/water_jet.wav", True, 0.7)],
              children=[{"name": "Water", "components": [particles({
                  "looping": True, "play_on_awake": False, "emission_rate": 90,
                  "start_lifetime": 1.4, "start_speed": 22, "start_size": 0.25, "end_size": 1.1,
                  "cone_angle": 3, "gravity_modifier": 0.6, "max_particles": 400,
                  "start_color": [0.75, 0.88, 1, 0.85], "end_color": [0.9, 0.95, 1, 0]})]}])])


def wreck_fire():
    # The blast every peer sees when a vehicle dies: a fireball, flames and smoke that rise from
    # the wreck, a flash of light and the bang; the vehicle removes it after 3 s.
    return {"format": 1, "object": {"name": "WreckFire", "components": [
        audio("sounds/explosion.wav", False, 1.0, True)], "children": [
        {"name": "Fireball", "components": [particles({
            "bursts": [{"time": 0, "count": 40}], "duration": 0.5, "start_lifetime": 0.9,
            "start_speed": 6, "start_size": 1.2, "end_size": 3.5, "shape_radius": 1,
            "start_color": [1, 0.75, 0.25, 1], "end_color": [0.8, 0.15, 0.05, 0]})]},
        {"name": "Flames", "position": [0, 0.6, 0], "components": [particles({
            "looping": True, "emission_rate": 30, "start_lifetime": 0.8, "start_speed": 2.5,
            "start_size": 0.9, "end_size": 0.3, "cone_angle": 20, "shape_radius": 0.8,
            "gravity_modifier": -0.2, "start_color": [1, 0.55, 0.1, 0.9],
            "end_color": [0.9, 0.2, 0.05, 0]})]},
        {"name": "Smoke", "position": [0, 1, 0], "components": [particles({
            "looping": True, "emission_rate": 12, "start_lifetime": 2.5, "start_speed": 1.5,
            "start_size": 1, "end_size": 4, "cone_angle": 25, "shape_radius": 0.8,
            "gravity_modifier": -0.08, "start_color": [0.15, 0.14, 0.13, 0.8],
            "end_color": [0.3, 0.3, 0.3, 0]})]},
        {"name": "Flash", "position": [0, 1, 0], "components": [
            {"type": "Light", "fields": {"type": "point", "color": [1, 0.6, 0.25],
                                         "intensity": 3, "range": 18}}]}]}}


def placer():
    # Layer 2 (Ignore Raycast): shots pass the clear-box trigger and hit the parked car.
    return {"format": 1, "object": {"name": "VehiclePlacer", "layer": 2, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2, 2, 5]}},
        {"type": "sc_vehicle_collider", "fields": {"dont_destroy": False}}]}}


def health_bar():
    return {"format": 1, "object": {"name": "HealthBar", "components": [
        {"type": "sc_health", "fields": {
            "health_bar": {"ref": "HealthBar/Bar"}, "text_mesh": {"ref": "HealthBar/Damage"}}}],
        "children": [
            mesh("Back", (0, 0, 0.01), (1.04, 0.14, 0.02), "#212121", shader="Unlit/Color"),
            {"name": "Bar", "children": [
                mesh("Fill", (0, 0, 0), (1, 0.1, 0.02), "#43A047", shader="Unlit/Color")]},
            {"name": "Damage", "position": [0, 0.3, 0], "components": [
                {"type": "TextMesh", "fields": {"text": "", "character_size": 0.12,
                                                "color": [1, 0.3, 0.2, 1], "face_camera": True}}]}]}}


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(MESH_OUT, exist_ok=True)
    meshes.tyre().write(os.path.join(MESH_OUT, "tyre.glb"))
    meshes.rim().write(os.path.join(MESH_OUT, "rim.glb"))
    for car in CARS:
        write(car["name"], build(car))
    write("TruckTrailer", towing(dict(next(c for c in CARS if c["name"] == "Truck"),
                                      name="TruckTrailer")))
    write("WheelSmoke", smoke())
    write("WreckFire", wreck_fire())
    write("VehiclePlacer", placer())
    write("HealthBar", health_bar())
    import helicopters
    import motorbikes
    import buggy
    import rally
    more = helicopters.HELICOPTERS + motorbikes.BIKES + rally.RALLY_CARS + buggy.BUGGIES
    for car in buggy.BUGGIES:
        write(car["name"], buggy.build_buggy(car))
    for car in rally.RALLY_CARS:
        write(car["name"], rally.build_rally(car))
    for h in helicopters.HELICOPTERS:
        write(h["name"], helicopters.build(h))
    for b in motorbikes.BIKES:
        write(b["name"], motorbikes.build(b))
    print("vehicle_res:", [{"name": "vehicles/" + c["name"]} for c in CARS + more])


if __name__ == "__main__":
    main()
