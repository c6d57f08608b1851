"""Meshes built in code and written as binary glTF for the game's loader.

Meshes are built in the game's frame (x right, y up, z forward) and written with z mirrored, as
the loader expects. A grey or coloured vertex colour multiplies the material's colour, so that
one painted mesh can carry darker parts (wheel wells, window frames, eyes).
"""
import json
import math
import struct


class Mesh:
    def __init__(self):
        self.pos, self.nrm, self.col, self.idx = [], [], [], []

    def vertex(self, p, n, shade=1.0):
        """`shade`: a grey level or an (r, g, b) colour."""
        self.pos.append(tuple(p))
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.nrm.append(tuple(c / length for c in n))
        self.col.append(shade if isinstance(shade, tuple) else (shade, shade, shade))
        return len(self.pos) - 1

    def tri(self, a, b, c):
        """Front faces wind clockwise seen from outside: the face normal follows the vertex ones."""
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        face = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        n = [self.nrm[a][i] + self.nrm[b][i] + self.nrm[c][i] for i in range(3)]
        # In the game's left-handed frame that is the cross product along the normal.
        if sum(face[i] * n[i] for i in range(3)) < 0:
            b, c = c, b
        self.idx += [a, b, c]

    def quad(self, p, n, shade=1.0):
        v = [self.vertex(q, n, shade) for q in p]
        self.tri(v[0], v[1], v[2])
        self.tri(v[0], v[2], v[3])

    def box(self, center, size, shade=1.0):
        cx, cy, cz = center
        hx, hy, hz = (s / 2 for s in size)
        for axis in range(3):
            for sign in (-1, 1):
                n = [0, 0, 0]
                n[axis] = sign
                a, b = [k for k in range(3) if k != axis]
                corners = []
                for sa, sb in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    q = [0, 0, 0]
                    q[axis] = sign
                    q[a], q[b] = sa, sb
                    corners.append((cx + q[0] * hx, cy + q[1] * hy, cz + q[2] * hz))
                self.quad(corners, n, shade)

    def write(self, path):
        write_glb(self, path)


def ring_normals(ring):
    """Outward normals of a closed ring of (x, y) points, averaged over both edges."""
    out = []
    n = len(ring)
    cx = sum(p[0] for p in ring) / n
    cy = sum(p[1] for p in ring) / n
    for i in range(n):
        a, b = ring[i - 1], ring[(i + 1) % n]
        tx, ty = b[0] - a[0], b[1] - a[1]
        nx, ny = ty, -tx
        if nx * (ring[i][0] - cx) + ny * (ring[i][1] - cy) < 0:
            nx, ny = -nx, -ny
        out.append((nx, ny))
    return out


def loft(mesh, stations, shade_of=None):
    """Joins rings of (x, y) at z stations into a smooth skin, capped at both ends.

    stations: [(z, ring)], rings of equal length, z rising. shade_of(z, i) shades vertex i.
    """
    rows = []
    last = len(stations) - 1
    for s, (z, ring) in enumerate(stations):
        normals = ring_normals(ring)
        lean = -0.6 if s == 0 else (0.6 if s == last else 0.0)
        row = []
        for i, (x, y) in enumerate(ring):
            shade = shade_of(z, i) if shade_of else 1.0
            row.append(mesh.vertex((x, y, z), (normals[i][0], normals[i][1], lean), shade))
        rows.append(row)
    count = len(stations[0][1])
    for s in range(last):
        for i in range(count):
            a, b = rows[s][i], rows[s][(i + 1) % count]
            c, d = rows[s + 1][(i + 1) % count], rows[s + 1][i]
            mesh.tri(a, b, c)
            mesh.tri(a, c, d)
    for s, sign in ((0, -1), (last, 1)):
        z, ring = stations[s]
        cx = sum(p[0] for p in ring) / count
        cy = sum(p[1] for p in ring) / count
        centre = mesh.vertex((cx, cy, z), (0, 0, sign))
        cap = [mesh.vertex((x, y, z), (0, 0, sign)) for x, y in ring]
        for i in range(count):
            mesh.tri(centre, cap[i], cap[(i + 1) % count])


def lathe(mesh, profile, segments, shade=1.0):
    """Turns (radius, y) points round the y axis; normals from the profile."""
    rings = []
    for s in range(segments + 1):
        a = 2 * math.pi * s / segments
        ca, sa = math.cos(a), math.sin(a)
        ring = []
        for i, (r, y) in enumerate(profile):
            a0 = profile[max(0, i - 1)]
            a1 = profile[min(len(profile) - 1, i + 1)]
            tr, ty = a1[0] - a0[0], a1[1] - a0[1]
            nr, ny = ty, -tr  # outward for a profile that runs up the outside
            ring.append(mesh.vertex((r * ca, y, r * sa), (nr * ca, ny, nr * sa), shade))
        rings.append(ring)
    for s in range(segments):
        for i in range(len(profile) - 1):
            a, b = rings[s][i], rings[s][i + 1]
            c, d = rings[s + 1][i + 1], rings[s + 1][i]
            mesh.tri(a, b, c)
            mesh.tri(a, c, d)


def write_glb(mesh, path):
    n = len(mesh.pos)
    bin_ = bytearray()
    lo = [min(p[k] * (-1 if k == 2 else 1) for p in mesh.pos) for k in range(3)]
    hi = [max(p[k] * (-1 if k == 2 else 1) for p in mesh.pos) for k in range(3)]
    for x, y, z in mesh.pos:
        bin_ += struct.pack("<3f", x, y, -z)
    normal_offset = len(bin_)
    for x, y, z in mesh.nrm:
        bin_ += struct.pack("<3f", x, y, -z)
    color_offset = len(bin_)
    for rgb in mesh.col:
        bin_ += bytes([max(0, min(255, int(round(c * 255)))) for c in rgb] + [255])
    index_offset = len(bin_)
    bin_ += struct.pack("<%dI" % len(mesh.idx), *mesh.idx)
    while len(bin_) % 4:
        bin_ += b"\0"

    def view(offset, length, target):
        return {"buffer": 0, "byteOffset": offset, "byteLength": length, "target": target}

    doc = {
        "asset": {"version": "2.0", "generator": "vehiclegen"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2},
                                    "indices": 3, "mode": 4}]}],
        "buffers": [{"byteLength": len(bin_)}],
        "bufferViews": [view(0, normal_offset, 34962),
                        view(normal_offset, color_offset - normal_offset, 34962),
                        view(color_offset, index_offset - color_offset, 34962),
                        view(index_offset, len(mesh.idx) * 4, 34963)],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3",
             "min": [round(v, 5) for v in lo], "max": [round(v, 5) for v in hi]},
            {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5121, "normalized": True, "count": n,
             "type": "VEC4"},
            {"bufferView": 3, "componentType": 5125, "count": len(mesh.idx), "type": "SCALAR"}],
    }
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(bin_)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        f.write(struct.pack("<II", len(bin_), 0x004E4942) + bytes(bin_))
