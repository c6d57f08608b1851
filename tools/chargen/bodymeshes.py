"""Writes the rigid body parts of the characters under data/meshes/characters/: head, hands,
feet and headgear (chargen makes the skinned body between them).

Each part is drawn under its bone, in the bone's frame (y along the bone, z forward), sized in
metres and centred where the character template places it; chargen names them. The head carries
a face (eyes, brows, nose, mouth, ears) in its vertex colours and shape, so that the skin colour
of each look shows through.

Run from the repository root: python3 tools/chargen/bodymeshes.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "meshlib"))
from meshlib import Mesh, lathe  # noqa: E402

OUT = os.path.join("data", "meshes", "characters")


def blob(half, power=2.5, rings=8, segments=12, shape=None, shade=None):
    """A rounded box (superellipsoid) of half extents `half`; shape(x, y, z) may move a point,
    shade(x, y, z) colours it (unit-sphere coordinates, z forward)."""
    mesh = Mesh()
    rows = []
    e = 2.0 / power
    for r in range(rings + 1):
        theta = math.pi * r / rings
        ct, st = math.cos(theta), math.sin(theta)
        row = []
        for s in range(segments + 1):
            phi = 2 * math.pi * s / segments
            cp, sp = math.cos(phi), math.sin(phi)
            ux, uy, uz = st * sp, ct, st * cp  # unit sphere, phi 0 looks forward
            p = [math.copysign(abs(c) ** e, c) * h for c, h in zip((ux, uy, uz), half)]
            if shape:
                p = shape(p, (ux, uy, uz))
            n = [p[k] / (half[k] * half[k]) for k in range(3)]
            row.append(mesh.vertex(p, n, shade(ux, uy, uz) if shade else 1.0))
        rows.append(row)
    for r in range(rings):
        for s in range(segments):
            a, b, c, d = rows[r][s], rows[r][s + 1], rows[r + 1][s + 1], rows[r + 1][s]
            mesh.tri(a, b, c)
            mesh.tri(a, c, d)
    return mesh


def limb(length, top_radius, bottom_radius, bulge=0.1):
    """A tapered limb along y, centred, with rounded ends and a swell a third of the way down."""
    half = length / 2
    profile = [(0.0, -half - bottom_radius * 0.6)]
    for k in range(1, 3):  # the rounded lower end
        a = math.pi / 2 * k / 3
        profile.append((bottom_radius * math.sin(a), -half - bottom_radius * 0.6 * math.cos(a)))
    for k in range(5):
        t = k / 4
        r = bottom_radius + (top_radius - bottom_radius) * t
        r *= 1 + bulge * math.sin(math.pi * min(1.0, t * 1.5))
        profile.append((r, -half + length * t))
    for k in range(1, 3):  # the rounded upper end
        a = math.pi / 2 * k / 3
        profile.append((top_radius * math.cos(a), half + top_radius * 0.6 * math.sin(a)))
    profile.append((0.0, half + top_radius * 0.6))
    mesh = Mesh()
    lathe(mesh, profile, 10)
    return mesh


def head():
    """The skull with a nose and chin in its shape, and the eyes, brows and mouth as small dark
    pieces on the face (vertex colours darken the skin colour)."""
    half = (0.115, 0.13, 0.12)

    def shape(p, u):
        x, y, z = u
        p = list(p)
        if z > 0:
            nose = math.exp(-((x / 0.12) ** 2) - ((y + 0.12) / 0.22) ** 2)
            p[2] += 0.028 * nose * z
            chin = math.exp(-((x / 0.35) ** 2) - ((y + 0.75) / 0.2) ** 2)
            p[2] += 0.01 * chin
        ear = math.exp(-((z / 0.18) ** 2) - (y / 0.25) ** 2) * abs(x) ** 8
        p[0] += math.copysign(0.025 * ear, x)
        return p

    mesh = blob(half, 2.1, 12, 18, shape)
    features = []
    for side in (-1, 1):
        features.append(((side * 0.042, 0.016, 0.105), (0.013, 0.017, 0.008), (0.08, 0.07, 0.07)))
        features.append(((side * 0.044, 0.046, 0.1), (0.024, 0.005, 0.008), (0.25, 0.18, 0.14)))
    features.append(((0, -0.05, 0.109), (0.03, 0.006, 0.008), (0.6, 0.32, 0.3)))
    for centre, size, colour in features:
        piece = blob(size, 2.0, 3, 6, shade=lambda x, y, z, c=colour: c)
        piece.pos = [(x + centre[0], y + centre[1], z + centre[2]) for x, y, z in piece.pos]
        merge(mesh, piece)
    return mesh


def hand():
    mesh = blob((0.04, 0.05, 0.025), 3.0, 5, 8)
    # The thumb, on the inner side and forward.
    thumb = limb(0.05, 0.012, 0.01, 0)
    for i, p in enumerate(thumb.pos):
        x, y, z = p
        a = math.radians(35)
        px, py = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
        thumb.pos[i] = (px - 0.035, py - 0.005, z + 0.015)
        nx, ny, nz = thumb.nrm[i]
        thumb.nrm[i] = (nx * math.cos(a) - ny * math.sin(a), nx * math.sin(a) + ny * math.cos(a), nz)
    merge(mesh, thumb)
    return mesh


def foot():
    """A shoe: a flat sole, a rounded toe forward (z), a higher heel."""
    def shape(p, u):
        p = list(p)
        if u[1] < -0.3:
            p[1] = -0.03  # the flat sole
        if u[2] > 0:
            p[1] -= 0.012 * u[2]  # the toe cap runs lower
        return p

    def shade(x, y, z):
        return 0.55 if y < -0.5 else 1.0  # the sole darker than the upper
    return blob((0.05, 0.03, 0.11), 2.6, 6, 10, shape, shade)


def merge(into, other):
    base = len(into.pos)
    into.pos += other.pos
    into.nrm += other.nrm
    into.col += other.col
    into.idx += [i + base for i in other.idx]


def hats():
    cap = blob((0.125, 0.07, 0.13), 2.2, 6, 12,
               lambda p, u: [p[0], max(p[1], -0.005), p[2]])
    visor = blob((0.09, 0.008, 0.06), 3, 4, 12)
    for i, (x, y, z) in enumerate(visor.pos):
        visor.pos[i] = (x, y - 0.005 - z * 0.1, z + 0.14)
    merge(cap, visor)
    helmet = blob((0.14, 0.13, 0.145), 2.3, 7, 12,
                  lambda p, u: [p[0], max(p[1], -0.03), p[2]])
    beanie = blob((0.125, 0.09, 0.125), 2.1, 6, 12,
                  lambda p, u: [p[0], max(p[1], -0.02), p[2]], lambda x, y, z: 0.8 if y < -0.05 else 1.0)
    return {"hat_cap": cap, "hat_helmet": helmet, "hat_beanie": beanie}


def parts():
    out = {
        "head": head(),
        "hand": hand(),
        "foot": foot(),
    }
    out.update(hats())
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, mesh in parts().items():
        mesh.write(os.path.join(OUT, name + ".glb"))
    print("body parts:", len(parts()))


if __name__ == "__main__":
    main()
