"""The alpha channel of a PNG, for the level checker's rules that look at pixels: standard
library only, 8-bit non-interlaced images (what the build's SVG renderer writes)."""
import struct
import zlib


def read_alpha(path):
    """(width, height, rows) with one bytes object of alpha values per row, top to bottom; an
    image without alpha is opaque everywhere. None when the file is unreadable or of another kind."""
    decoded = _decode(path)
    if decoded is None:
        return None
    width, height, channels, rows = decoded
    if channels in (1, 3):
        return width, height, [bytes([255]) * width] * height
    return width, height, [bytes(row[channels - 1::channels]) for row in rows]


def read_rgba(path):
    """(width, height, rows) with one bytes object of RGBA values per row, for an RGBA image (what
    the SVG renderer writes); None otherwise."""
    decoded = _decode(path)
    if decoded is None or decoded[2] != 4:
        return None
    width, height, _, rows = decoded
    return width, height, [bytes(row) for row in rows]


def _decode(path):
    """(width, height, channels, unfiltered rows) of an 8-bit non-interlaced PNG, or None."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        return None
    width, height, depth, colour, _, _, interlace = header
    channels = {6: 4, 2: 3, 4: 2, 0: 1}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        return None
    if channels in (1, 3):
        return width, height, channels, []
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error:
        return None
    stride = width * channels
    if len(raw) < height * (stride + 1):
        return None
    previous, rows = bytearray(stride), []
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows
