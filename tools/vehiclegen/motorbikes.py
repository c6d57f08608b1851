"""Motorbike templates: a frame, tank, seat and fairing on a leaning body, a steered fork with
handlebars, two sprung wheels, a rider and a pillion seat, and the motorbike controller."""
from vehiclegen import audio, empty, file, mesh

# name, paint, power, top speed (km/h), engine clip, wheel radius, mass
BIKES = [
    dict(name="BikeSport", paint="#C62828", power=8, top=210, clip="engine_moto_0", r=0.32,
         mass=220, fairing=True),
    dict(name="BikeCross", paint="#2E7D32", power=6, top=150, clip="engine_moto_1", r=0.36,
         mass=160, fairing=False),
]

BASE = 0.72  # half the wheelbase


def wheel(name, z, r):
    tyre = mesh("Tyre", (0, 0, 0), (2 * r, 0.16, 2 * r), "#1C1C1C", file("tyre"), rot=(0, 0, 90),
                children=[mesh("Hub", (0, 0, 0), (0.5, 1.05, 0.5), "#B0BEC5", file("rim"),
                               shader="Specular")])
    return empty(name + "Axle", (0, 0, z), children=[empty(name, (0, 0, 0), children=[tyre])])


def body(b):
    paint, r = b["paint"], b["r"]
    # Root/Body/Body/Frame/Tank is the renderer the reduced mode watches.
    frame = empty("Frame", (0, 0, 0), children=[
        mesh("Tank", (0, r + 0.42, 0.18), (0.34, 0.24, 0.55), paint, "sphere", "Specular"),
        mesh("Spine", (0, r + 0.22, 0), (0.12, 0.12, 1.1), "#37474F", rot=(-12, 0, 0)),
        mesh("Engine", (0, r + 0.05, 0.02), (0.3, 0.32, 0.42), "#546E7A"),
        mesh("Seat", (0, r + 0.42, -0.32), (0.3, 0.1, 0.62), "#212121"),
        mesh("Tail", (0, r + 0.4, -0.72), (0.22, 0.14, 0.3), paint, shader="Specular"),
        mesh("Exhaust", (0.18, r - 0.05, -0.45), (0.1, 0.1, 0.6), "#9E9E9E", "cylinder",
             rot=(80, 0, 0)),
        mesh("SwingArm", (0, 0.05, -0.38), (0.1, 0.06, 0.7), "#37474F"),
        mesh("BackLight", (0, r + 0.42, -0.88), (0.14, 0.06, 0.02), [0.5, 0.5, 0.5, 1],
             shader="Unlit/Color"),
    ])
    if b["fairing"]:
        frame["children"].append(mesh("Fairing", (0, r + 0.45, 0.55), (0.42, 0.42, 0.4), paint,
                                      "sphere", "Specular"))
    steer = empty("Steer", (0, r + 0.1, BASE - 0.08), children=[
        mesh("Fork", (0, 0, 0.02), (0.08, 0.8, 0.08), "#B0BEC5", rot=(-22, 0, 0)),
        mesh("Bars", (0, 0.45, -0.12), (0.7, 0.04, 0.04), "#212121"),
        mesh("HeadLight", (0, 0.3, 0.1), (0.16, 0.16, 0.06), "#FFF8E1", "sphere",
             shader="Unlit/Color")])
    wheels = [wheel("WheelFront", BASE, r), wheel("WheelRear", -BASE, r)]
    return empty("Body", (0, 0, 0), children=[empty("Body", (0, 0, 0), children=[frame]),
                                              steer] + wheels)


def build(b):
    n, r = b["name"], b["r"]
    place, seat_objs = [], []
    for i, (y, z) in enumerate([(r + 0.42, -0.22), (r + 0.5, -0.62)]):
        seat_objs += [empty("Seat%d" % i, (0, y, z)), empty("Door%d" % i, (-0.9, 0, z))]
        place.append({"point": {"ref": "%s/Seat%d" % (n, i)},
                      "door_point": {"ref": "%s/Door%d" % (n, i)}, "direction": "left",
                      "anim": 1})
    wheels_new = [
        {"wheel_transform": {"ref": n + "/Body/WheelFrontAxle/WheelFront"},
         "axle_transform": {"ref": n + "/Body/WheelFrontAxle"}, "drive": False, "steer": True,
         "bake": True, "activate_particles": False, "radius": r},
        {"wheel_transform": {"ref": n + "/Body/WheelRearAxle/WheelRear"},
         "axle_transform": {"ref": n + "/Body/WheelRearAxle"}, "drive": True, "steer": False,
         "bake": True, "activate_particles": True, "radius": r}]
    limit = round(b["top"] / 3.6 * 2.7, 1)
    components = [
        {"type": "Rigidbody", "fields": {"mass": b["mass"], "drag": 0.02, "angular_drag": 10,
                                         "collision_detection_mode": 1}},
        {"type": "network_view", "fields": {"observed_types": ["sc_vehicle_network"]}},
        {"type": "sc_vehicle", "fields": {
            "type": "motorbike", "icon": 1, "size": [0.9, 1.5, 2.3], "offset_pos": r + 0.15,
            "health": 600, "health_max": 600, "price": int(3000 + b["power"] * 1000),
            "baggage_scale": 1, "place": place, "baggage_place": [],
            "camera_point": [{"index": 3, "target": {"ref": n + "/CameraPoint"}},
                             {"index": 4, "target": {"ref": n + "/CameraPointFar"}}],
            "detail_color": [{"ref": n + "/Body/Body/Frame/Tank"}],
            "wheels": {"ref": n + "/Body/WheelFrontAxle"},
            "wheels2": {"ref": n + "/Body/WheelRearAxle"},
            "sounds": {"ref": n + "/Sounds"},
            "crash_door_point": {"ref": n + "/Door0"}, "crash_door_point_clone": {"ref": n + "/Door1"},
            "ray_collision": {"ref": n + "/RayTarget"},
            "back_light": {"ref": n + "/Body/Body/Frame/BackLight"},
            "audio_source": {"ref": n}, "audio_source_crush": {"ref": n + "/Sounds"},
            "sount_engine": "sounds/%s.wav" % b["clip"], "set_color": True, "color": b["paint"],
        }},
        {"type": "sc_vehicle_network", "fields": {"motorbike_body": {"ref": n + "/Body"}}},
        {"type": "BikeControl", "fields": {
            "bikeWheels": {"wheel_new": wheels_new, "setting": {"Weight": 20, "Distance": 0.15}},
            "bikeSounds": {"nitro": {"ref": n + "/Sounds/Nitro"},
                           "switchGear": {"ref": n + "/Sounds/Gear"}},
            "bikeParticles": {"brakeParticlePrefab": "vehicles/WheelSmoke"},
            "bikeSetting": {"MainBody": {"ref": n + "/Body"}, "bikeSteer": {"ref": n + "/Body/Steer"},
                            "springs": 9000, "dampers": 900, "stiffness": 2.5, "bikePower": b["power"],
                            "shiftPower": round(b["power"] * 1.3, 1), "brakePower": 1200,
                            "shiftCentre": [0, -0.3, 0], "LimitForwardSpeed": limit}}},
        audio("sounds/%s.wav" % b["clip"], True, 0.8),
    ]
    children = [
        {"name": "Hull", "components": [
            {"type": "BoxCollider", "fields": {"size": [0.45, 0.55, 1.5],
                                               "center": [0, r + 0.25, 0],
                                               "material": {"name": "Metal (Instance)"}}}]},
        body(b)] + seat_objs + [
        empty("RayTarget", (0, r + 0.4, 0)), empty("CameraPoint", (0, 2.2, -4.5)), empty("CameraPointFar", (0, 3.2, -7.5)),
        empty("Sounds", (0, 0.3, 0), components=[audio(None, False)], children=[
            empty("Nitro", (0, 0, -0.8), components=[audio("sounds/engine_moto_0.wav", True, 0)]),
            empty("Gear", (0, 0, 0), components=[audio("sounds/ui_click.wav", False, 0.4)])])]
    return {"format": 1, "object": {"name": n, "components": components, "children": children}}
