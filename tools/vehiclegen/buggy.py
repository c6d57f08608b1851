"""Cars driven by the plain wheel-collider car through CarInput and replicated by NetworkCar:
the body, seats and camera points of an ordinary car, with wheel colliders in the template."""
from rally import colliders
from vehiclegen import build, empty

BUGGIES = [
    dict(name="Buggy", size=(1.8, 0.5, 3.6), cabin=(0.55, 1.6, -0.3), r=0.38, mass=1000,
         paint="#FF8F00", power=120, top=150, clip="engine_car_2", seats=2, cargo=0),
]

# Front left, front right, rear left, rear right: the car's wheel order.
ORDER = ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]


def build_buggy(car):
    data = build(car)
    root = data["object"]
    n = car["name"]
    comps = root["components"]
    vehicle = next(c for c in comps if c["type"] == "sc_vehicle")
    vehicle["fields"]["set_color"] = False  # its own paint, and no random draw for one
    comps[:] = [c for c in comps if c["type"] not in ("VehicleControl", "sc_vehicle_network")]
    # The car replicates itself: its own record and smoothing, not the vehicle's.
    view = next(c for c in comps if c["type"] == "network_view")
    view["fields"]["observed_types"] = ["NetworkCar"]
    at = next(i for i, c in enumerate(comps) if c["type"] == "network_view") + 2
    comps[at:at] = [
        {"type": "CarController", "fields": {
            "wheel_colliders": [{"ref": "%s/WheelColliders/Collider%s" % (n, w[5:])} for w in ORDER],
            "wheel_meshes": [{"ref": "%s/Wheels/%s" % (n, w)} for w in ORDER],
            "full_torque_over_all_wheels": car["power"] * 25, "top_speed": car["top"] / 3.6}},
        {"type": "CarInput"},
        {"type": "NetworkCar"}]
    wheels = next(c for c in root["children"] if c["name"] == "Wheels")
    root["children"].insert(root["children"].index(wheels) + 1, empty(
        "WheelColliders", (0, 0, 0), children=colliders(car, wheels["children"])))
    return data
