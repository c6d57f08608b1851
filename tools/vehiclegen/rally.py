"""Cars driven by the alternative controller (OstrelVehicleController): the body, seats and
camera points of an ordinary car, with wheel colliders placed in the template, the controller's
own engine, skid and crash sounds and skid marks instead of the standard car controller."""
from vehiclegen import build, empty

RALLY_CARS = [
    dict(name="Rally", size=(1.8, 0.55, 4.1), cabin=(0.5, 2.0, -0.35), r=0.35, mass=1300,
         paint="#0D47A1", power=160, top=190, clip="engine_car_3", seats=2, cargo=0,
         gear_speed=1.5),
]

# Right front, left front, right rear, left rear: the controller's wheel order.
WHEELS = [("rightFrontWheel", "WheelFR", True, 1), ("leftFrontWheel", "WheelFL", True, -1),
          ("rightRearWheel", "WheelRR", False, 1), ("leftRearWheel", "WheelRL", False, -1)]


def colliders(car, wheel_objs):
    """One wheel collider per wheel model, at the model's rest position under the body."""
    scale = car["mass"] / 1300.0
    out = []
    for _, model, _, _ in WHEELS:
        spot = next(w for w in wheel_objs if w["name"] == model)
        out.append(empty("Collider" + model[5:], spot["position"], components=[
            {"type": "WheelCollider", "fields": {
                "radius": car["r"], "mass": 20, "suspension_distance": 0.2,
                "suspension_spring": {"spring": 35000 * scale, "damper": 3500 * scale,
                                      "target_position": 0.5}}}]))
    return out


def controller(car):
    n = car["name"]
    wheels = {}
    for field, model, front, side in WHEELS:
        wheels[field] = {"wheelMesh": {"ref": "%s/Wheels/%s" % (n, model)},
                         "wheelCollider": {"ref": "%s/WheelColliders/Collider%s" % (n, model[5:])},
                         "wheelDrive": True, "wheelTurn": front}
    return {"type": "OstrelVehicleController", "fields": {
        "isInsideTheCar": True, "skidMarksShader": "Transparent/Diffuse",
        "_wheels": wheels,
        "_vehicleTorque": {"speedOfGear": car["gear_speed"]},
        # Parked, the engine is off: the driver's pedal starts it.
        "_vehicleSettings": {"vehicleMass": car["mass"], "startOn": False,
                             "centerOfMass": {"ref": n + "/CentreOfMass"}},
        "_sounds": {"engineSound": "sounds/%s.wav" % car["clip"],
                    "skiddingSound": "sounds/tyre_skid.wav",
                    "wheelImpactSound": "sounds/hit_plastic.wav",
                    "collisionSounds": ["sounds/hit_metal.wav", "sounds/hit_metal_2.wav"]},
        "_skidMarks": {"brandWidth": 0.3, "sensibility": 2}}}


def build_rally(car):
    data = build(car)
    root = data["object"]
    n = car["name"]
    comps = root["components"]
    # The controller makes its own engine sound: the vehicle entity plays none.
    vehicle = next(c for c in comps if c["type"] == "sc_vehicle")
    vehicle["fields"].pop("sount_engine", None)
    vehicle["fields"]["audio_source"] = None
    # The rally livery stays: no random paint.
    vehicle["fields"]["set_color"] = False
    comps[:] = [c for c in comps if c["type"] not in ("VehicleControl", "AudioSource")]
    comps.insert(next(i for i, c in enumerate(comps) if c["type"] == "sc_vehicle_network") + 1,
                 controller(car))
    wheels = next(c for c in root["children"] if c["name"] == "Wheels")
    root["children"].insert(root["children"].index(wheels) + 1, empty(
        "WheelColliders", (0, 0, 0), children=colliders(car, wheels["children"])))
    root["children"].append(empty("CentreOfMass", (0, -0.1, 0.1)))
    return data
