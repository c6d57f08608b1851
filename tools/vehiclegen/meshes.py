"""Vehicle meshes: bodies lofted from a side profile, cabins with glass, lamps and wheels."""
import math

from meshlib import Mesh, lathe, loft


def section(half_width, bottom, top, round_=0.1):
    """A rounded box cross-section, closed: bottom, sides, shoulders."""
    r = min(round_, (top - bottom) * 0.3, half_width * 0.3)
    w = half_width
    pts = [(-w + r, bottom), (-w, bottom + r), (-w, top - r * 1.6), (-w + r * 0.9, top),
           (w - r * 0.9, top), (w, top - r * 1.6), (w, bottom + r), (w - r, bottom)]
    return pts


def lerp(a, b, t):
    return a + (b - a) * t


def lower_body(car, dims):
    """The painted body under the windows: boot, sills, bonnet and nose, with wheel arches."""
    w, l, bottom, belt, r = dims["half_width"], dims["length"], dims["bottom"], dims["belt"], dims["r"]
    zr0, zf0 = dims["cabin_rear"], dims["cabin_front"]
    wheels_z = dims["wheels_z"]
    arch = r * 1.18
    zs = {-l / 2, -l / 2 + 0.06, -l / 2 + 0.25, l / 2 - 0.25, l / 2 - 0.06, l / 2, zr0, zf0}
    for wz in wheels_z:
        for k in range(-6, 7):
            zs.add(wz + arch * k / 6)
    zs = sorted(z for z in zs if -l / 2 <= z <= l / 2)

    def top_at(z):
        if z < zr0:  # the boot, a little under the belt
            return lerp(belt - 0.06, belt - 0.02, (z + l / 2) / max(zr0 + l / 2, 1e-3))
        if z <= zf0:
            return belt
        return lerp(belt - 0.01, belt - 0.14, (z - zf0) / max(l / 2 - zf0, 1e-3))  # bonnet

    def bottom_at(z):
        y = bottom
        for wz in wheels_z:
            dz = abs(z - wz)
            if dz < arch:
                y = max(y, min(belt - 0.12, math.sqrt(arch * arch - dz * dz)))
        return y

    stations = []
    for z in zs:
        end = min(z + l / 2, l / 2 - z)
        pinch = 1 - 0.06 * max(0.0, 1 - end / 0.25)
        stations.append((z, section(w * pinch, bottom_at(z) + (1 - pinch) * 0.5, top_at(z) -
                                    (1 - pinch) * 0.6, 0.09)))
    mesh = Mesh()
    loft(mesh, stations)
    # Dark wheel wells close the arches from inside; a grille and mirrors.
    for wz in wheels_z:
        well_top = min(arch, top_at(wz) - 0.04)
        mesh.box((0, (well_top + arch * 0.1) / 2, wz), (2 * w - 0.5, well_top - arch * 0.1,
                                                        arch * 1.9), 0.12)
    mesh.box((0, (bottom + belt) / 2 + 0.02, l / 2 - 0.01), (w * 0.9, (belt - bottom) * 0.35, 0.04),
             0.15)
    for side in (-1, 1):
        mesh.box((side * (w + 0.07), belt + 0.1, zf0 - 0.12), (0.14, 0.1, 0.16))
    return mesh


def cabin(dims):
    """The cabin above the belt: pillars and roof painted, window openings dark inside, and the
    glass panes over them (windshield, rear window, both sides) as their own meshes."""
    w, belt, roof = dims["half_width"], dims["belt"], dims["roof"]
    zr0, zf0 = dims["cabin_rear"], dims["cabin_front"]
    length = zf0 - zr0
    slope_f, slope_r = min(0.8, length * 0.3), min(0.5, length * 0.22)
    if dims["boxy"]:
        slope_f, slope_r = min(0.35, length * 0.12), 0.05
    zr1, zf1 = zr0 + slope_r, zf0 - slope_f
    wb, wr = w * 0.98, w * 0.84
    belt_pts = [(-wb, belt, zr0), (wb, belt, zr0), (wb, belt, zf0), (-wb, belt, zf0)]
    roof_pts = [(-wr, roof, zr1), (wr, roof, zr1), (wr, roof, zf1), (-wr, roof, zf1)]
    body, front, rear, sides = Mesh(), Mesh(), Mesh(), Mesh()
    body.quad(roof_pts, (0, 1, 0))
    faces = [  # corners in order round the face, outward normal, glass mesh, panes across
        ([belt_pts[3], belt_pts[2], roof_pts[2], roof_pts[3]], front, 1),
        ([belt_pts[1], belt_pts[0], roof_pts[0], roof_pts[1]], rear, 1),
        ([belt_pts[2], belt_pts[1], roof_pts[1], roof_pts[2]], sides, 2),
        ([belt_pts[0], belt_pts[3], roof_pts[3], roof_pts[0]], sides, 2),
    ]
    centre = (0, (belt + roof) / 2, (zr0 + zf0) / 2)
    for corners, glass, panes in faces:
        framed_face(body, glass, corners, panes, centre)
    return body, front, rear, sides


def framed_face(body, glass, c, panes, centre):
    """A face of the cabin cut into a frame (painted) round `panes` dark openings with glass."""
    normal = face_normal(c, centre)
    frame_u, frame_v = 0.07, 0.06

    def at(u, v):  # bilinear over the face: u along the bottom edge, v upwards
        bottom = [lerp(c[0][k], c[1][k], u) for k in range(3)]
        top = [lerp(c[3][k], c[2][k], u) for k in range(3)]
        return [lerp(bottom[k], top[k], v) for k in range(3)]

    us = [0.0, frame_u]
    for p in range(1, panes):
        us += [p / panes - frame_u / 2, p / panes + frame_u / 2]
    us += [1 - frame_u, 1.0]
    vs = [0.0, frame_v * 1.5, 1 - frame_v, 1.0]
    for i in range(len(us) - 1):
        for j in range(len(vs) - 1):
            quad = [at(us[i], vs[j]), at(us[i + 1], vs[j]), at(us[i + 1], vs[j + 1]),
                    at(us[i], vs[j + 1])]
            opening = j == 1 and i % 2 == 1
            body.quad(quad, normal, 0.1 if opening else 1.0)
            if opening:
                glass.quad([[q[k] + normal[k] * 0.012 for k in range(3)] for q in quad], normal)


def face_normal(c, centre):
    """The normal of a flat quad, turned away from `centre`."""
    u = [c[1][k] - c[0][k] for k in range(3)]
    v = [c[3][k] - c[0][k] for k in range(3)]
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    mid = [sum(p[k] for p in c) / 4 for k in range(3)]
    if sum(n[k] * (mid[k] - centre[k]) for k in range(3)) < 0:
        n = [-x for x in n]
    length = math.sqrt(sum(x * x for x in n)) or 1
    return [x / length for x in n]


def lamps(half_width, spread, size):
    """Two lamps side by side, as one mesh (one draw, one material the game switches)."""
    mesh = Mesh()
    for side in (-1, 1):
        mesh.box((side * spread, 0, 0), size)
    return mesh


def tyre():
    """A tyre in the built-in cylinder's frame (radius 0.5, y from -1 to 1): rounded tread."""
    mesh = Mesh()
    profile = [(0.33, -1.0), (0.44, -1.0), (0.49, -0.8), (0.5, -0.45), (0.5, 0.45), (0.49, 0.8),
               (0.44, 1.0), (0.33, 1.0)]
    lathe(mesh, profile, 14)
    return mesh


def rim():
    """A five-spoke rim in the hub's frame (the cylinder's, a little wider than the tyre)."""
    mesh = Mesh()
    for y in (-0.9, 0.9):
        sign = 1 if y > 0 else -1
        order = (lambda p: p) if y > 0 else (lambda p: p[::-1])
        lathe(mesh, order([(0.5, y * 0.85), (0.44, y), (0.36, y * 0.98)]), 14)
        lathe(mesh, order([(0.2, y * 0.98), (0.12, y * 1.02), (0.0, y * 1.04)]), 7)
        for k in range(5):
            a = 2 * math.pi * k / 5
            ca, sa = math.cos(a), math.sin(a)
            # A spoke: a thin box from the hub to the rim, turned round y.
            corners = []
            for rr, ww in ((0.15, 0.07), (0.4, 0.05)):
                for side in (-1, 1):
                    corners.append((rr * ca - side * ww * sa, rr * sa + side * ww * ca))
            top = [(corners[0][0], y * 1.0, corners[0][1]), (corners[2][0], y * 1.0, corners[2][1]),
                   (corners[3][0], y * 1.0, corners[3][1]), (corners[1][0], y * 1.0, corners[1][1])]
            mesh.quad(top, (0, sign, 0))
        # The dish behind the spokes, dark, so that the tyre's inside does not show.
        dish = [mesh.vertex((0, y * 0.8, 0), (0, sign, 0), 0.25)]
        for s in range(15):
            a = 2 * math.pi * s / 14
            dish.append(mesh.vertex((0.5 * math.cos(a), y * 0.8, 0.5 * math.sin(a)), (0, sign, 0),
                                    0.25))
        for s in range(14):
            mesh.tri(dish[0], dish[1 + s], dish[2 + s])
    return mesh
