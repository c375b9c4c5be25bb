#!/usr/bin/env python3
"""Writes the SFDS container fixtures of the reader tests (standard library only).

Run from anywhere: python3 make_fixtures.py [output folder]. The files are checked in;
run it again only to change them on purpose, then update the tests to match.

Layout written: the 83-byte header, the information block, the entries' stored bytes,
then the entry table (optionally compressed). Every value after the header is tagged.
"""
import bz2
import hashlib
import os
import struct
import sys
import zlib

SIGNATURE = 0x06B10903
GUID = bytes(range(16))
CREATED = 45000.5  # days since 30 December 1899


# Tagged values.
def t_int(v):
    if v < 0x100:
        return b'\x02' + struct.pack('<B', v)
    if v < 0x10000:
        return b'\x03' + struct.pack('<H', v)
    return b'\x04' + struct.pack('<I', v)


def t_int64(v):
    return b'\x13' + struct.pack('<Q', v)


def t_str(s, tag=6):
    if tag == 6:
        b = s.encode('cp1252')
        return b'\x06' + struct.pack('<B', len(b)) + b
    if tag == 12:
        b = s.encode('cp1252')
        return b'\x0c' + struct.pack('<I', len(b)) + b
    if tag == 18:
        b = s.encode('utf-16-le')
        return b'\x12' + struct.pack('<I', len(b) // 2) + b
    if tag == 20:
        b = s.encode('utf-8')
        return b'\x14' + struct.pack('<I', len(b)) + b
    raise ValueError(tag)


def t_date(d):
    return b'\x11' + struct.pack('<d', d)


def t_block(b):
    return b'\x0a' + t_int(len(b)) + b


def info_block(bad_tag=False):
    out = t_str('Track file') + t_str('Subject', 12) + t_str('Author') + t_int(3)
    out += t_str('Maker') + t_int(0x10203) + t_str('keys') + t_str('comment', 20)
    fields = [
        ('Text', 0, t_str('value')),
        ('Big', 1, t_int64(1 << 40)),
        ('When', 2, t_date(40000.25)),
        ('Flag', 3, t_int(1)),
        ('Blob', 4, t_block(b'\x01\x02\x03')),
        ('Odd type', 9, t_block(b'')),  # types above 4 count as byte blocks
    ]
    out += t_int64(len(fields))
    for name, kind, value in fields:
        out += t_str(name) + t_int(kind) + value
    if bad_tag:
        out = out[:-3] + b'\x07' + out[-2:]  # the last field's byte-block tag becomes 7
    return out


def compress(fmt, data):
    if fmt == 0:
        return data
    if fmt == 1:
        return zlib.compress(data, 6)
    if fmt == 2:
        return bz2.compress(data, 9)
    return data  # unknown formats keep their bytes


class Entry:
    def __init__(self, name, data, fmt=0, name_tag=6, signature=b'SFDS', size64=False):
        self.name, self.data, self.fmt = name, data, fmt
        self.name_tag, self.signature, self.size64 = name_tag, signature, size64


def build(entries, table_fmt=0, marker=b'.SFDS', complete=1, table_patch=None, info_bad_tag=False,
          data_patch=None):
    info = info_block(info_bad_tag)
    info_offset = 83
    position = info_offset + len(info)
    stored = b''
    table = b''
    for e in entries:
        body = compress(e.fmt, e.data)
        if data_patch and e.name == data_patch[0]:
            body = data_patch[1](body)
        start = position + len(stored)
        stored += body
        end = start + len(body)
        size = t_int64(len(e.data)) if e.size64 else t_int(len(e.data))
        table += e.signature + t_str(e.name, e.name_tag) + size + t_int(0x20)
        table += t_int64(start) + t_int64(end) + t_int(e.fmt) + t_int(6)
        table += hashlib.md5(e.data).digest() + t_str('') + t_int(0)
    digest = hashlib.md5(table).digest()
    if table_patch:
        table = table_patch(table)
    packed_table = compress(table_fmt, table)
    table_start = position + len(stored)
    table_end = table_start + len(packed_table)
    header = marker + struct.pack('<I', SIGNATURE) + GUID + struct.pack('<B', complete)
    header += struct.pack('<iI', len(entries), 0) + struct.pack('<qq', table_start, table_end)
    header += struct.pack('<B', table_fmt) + digest + struct.pack('<d', CREATED) + struct.pack('<q', info_offset)
    assert len(header) == 83
    return header + info + stored + packed_table


REF_TEXT = b''.join(b' %d.%014dE+0001\r\n' % (k % 10, k * 7) for k in range(400))
BITMAP = bytes((k * 37) & 0xFF for k in range(5000))


def main_entries():
    return [
        Entry('Name', b'Silverstone!'),                  # 12 bytes stored
        Entry('LapLength', struct.pack('<d', 1234.5)),
        Entry('LapNo', struct.pack('<i', -3)),
        Entry('Track', REF_TEXT, fmt=1),
        Entry('BackGround', BITMAP, fmt=2, size64=True),
        Entry('Dup', b'first'),
        Entry('DUP', b'second'),
        Entry('Author', 'Søren'.encode('cp1252'), name_tag=12),
        Entry('Bane Ø', b'wide name', name_tag=18),
        Entry('Fører', b'utf-8 name', name_tag=20),
        Entry('Empty', b''),
    ]


def ref_real(v):
    """A real in the fixed 23-character form of ".ref" files."""
    mantissa, exponent = ('%.14E' % v).split('E')
    e = int(exponent)
    text = '%sE%s%04d' % (mantissa, '-' if e < 0 else '+', abs(e))
    return text if text.startswith('-') else ' ' + text


def ref_text(points=10):
    """A version 4 ".ref" text: a circle of `points` points, one part, distance steps."""
    import math
    lines = ['4', ref_real(45000.5), 'Old Driver', '7', ref_real(61.5), ref_real(0.85), ref_real(0.025),
             ref_real(1234.5), ref_real(-90), '1', '0', str(points - 1), '0',
             ref_real(8), ref_real(3.5), ref_real(20), ref_real(5), '-- Lap curve generator --', str(points)]
    for i in range(points):
        a = 2 * math.pi * i / (points - 1)
        x, y = 100 * math.sin(a), 100 - 100 * math.cos(a)
        lines += [ref_real(v) for v in (0.1, -0.2, 20.0, 20.0, x, y, 0.5 * i, 1234.5 * i / (points - 1))]
    lines += ['1', ref_real(0.5), '2469']
    return ('\r\n'.join(lines) + '\r\n').encode('ascii')


def bitmap_3x2():
    """A 24-bit Windows bitmap of 3 x 2 pixels: red, green, blue over white, black, grey."""
    rows = [[(255, 255, 255), (0, 0, 0), (128, 128, 128)],   # bottom row first
            [(255, 0, 0), (0, 255, 0), (0, 0, 255)]]
    pixels = b''
    for row in rows:
        line = b''.join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b'\0' * (-len(line) % 4)
    info = struct.pack('<IiiHHIIiiII', 40, 3, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = b'BM' + struct.pack('<IHHI', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def label_record(caption, length=None, mode=2, visible=1, x=10.5, y=-4.25, icon=-1, attach=3):
    """A 281-byte track label record; `length` overrides the caption's length byte."""
    raw = caption.encode('cp1252')
    rec = struct.pack('<dddddd', x, y, 11.25, 0.5, x, y)
    rec += struct.pack('<iiiiIII', 3, 3, 2, icon, 0xFFFFFF, 0x0000FF, 0x808080)
    rec += struct.pack('<BB', mode, len(raw) if length is None else length) + raw
    rec += b'\xAA' * (277 - len(rec))   # the bytes after a caption are not defined
    rec += struct.pack('<BBBB', visible, 1, 2, attach)
    assert len(rec) == 281
    return rec


def font_entry(face, height=-13, weight=700, colour=0x0000FF):
    """A 96-byte label font entry: the logical font, then its colour."""
    f = struct.pack('<iiiii8B', height, 0, 0, 0, weight, 1, 0, 0, 1, 0, 0, 0, 0)
    f += face.encode('utf-16-le').ljust(64, b'\0')
    f += struct.pack('<I', colour)
    assert len(f) == 96
    return f


def old_track_entries():
    return [
        Entry('Name', 'Ørby Ring'.encode('cp1252')),
        Entry('FileName', b'RUN7.GFC'),
        Entry('Author', 'Søren'.encode('cp1252')),
        Entry('LapNo', struct.pack('<i', 7)),
        Entry('LapLength', struct.pack('<d', 1234.5)),
        Entry('Rotation', struct.pack('<i', -157)),
        Entry('Calibration', struct.pack('<i', 180)),
        Entry('TrackWidth', struct.pack('<i', 6)),
        Entry('JoinEnds', b'\x01'),
        Entry('AlignVectorsCheck', b'\x00'),
        Entry('SwapXYCheck', b'\x02'),
        Entry('MirrorXCheck', b'\x00'),
        Entry('MirrorYCheck', b'\x01'),
        Entry('TileCheck', b'\x01'),
        Entry('StretchCheck', b'\x00'),
        Entry('BACKGROUND', bitmap_3x2(), fmt=2),
        Entry('Track', ref_text(), fmt=1),
        Entry('LabelRec1', label_record('Hairpin')),
        Entry('Font1', font_entry('Tahoma')),
        Entry('LabelRec2', label_record('Short', mode=1)[:100]),   # short: the rest reads as zeros
        Entry('LabelRec3', b''),                                   # empty: label 3 stays off
        Entry('Font3', font_entry('Arial')),
        Entry('LabelRec4', label_record('A' * 190 + 'B' * 9, length=230)),  # length clamped to 199
        Entry('Font4', font_entry('Verdana')[:40]),                # short font entry
    ]


# A driver file of the older form: the driver's texts in the Windows code page, the picture's
# bytes as they were added (here no picture format at all, which must survive unchanged).
DRIVER_PICTURE = bytes((k * 91 + 7) & 0xFF for k in range(700))


def driver_entries(picture=True, height=True):
    entries = [
        Entry('Name', 'Søren Ås'.encode('cp1252')),
        Entry('Height', b'182 cm', fmt=1),
        Entry('Weight', b'71,5'),
        Entry('ExtraWeight', b'4', fmt=2),
        Entry('Serial', b'1234'),
        Entry('Picture', DRIVER_PICTURE, fmt=1),
    ]
    if not picture:
        entries = [e for e in entries if e.name != 'Picture']
    if not height:
        entries = [e for e in entries if e.name != 'Height']
    return entries


def flip_last_table_byte(table):
    return table[:-1] + bytes([table[-1] ^ 0x01])


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {
        'basic.sfds': build(main_entries(), table_fmt=1),
        'lowercase.sfds': build(main_entries(), table_fmt=0, marker=b'.sfds'),
        'bzip2-table.sfds': build(main_entries(), table_fmt=2),
        'incomplete.sfds': build(main_entries(), complete=0),
        'md5.sfds': build(main_entries(), table_patch=flip_last_table_byte),
        'not-sfds.sfds': build(main_entries(), marker=b'.SFDT'),
        'format3.sfds': build([Entry('Name', b'x'), Entry('Packed', b'abc', fmt=3)]),
        'table-format5.sfds': build(main_entries(), table_fmt=5),
        'bad-entry-signature.sfds': build([Entry('Name', b'x'), Entry('Next', b'y', signature=b'SFDX')]),
        'bad-tag.sfds': build(main_entries(), info_bad_tag=True),
        'damaged-zlib.sfds': build(main_entries(), data_patch=('Track', lambda b: b[:40] + b'\xff' * 8 + b[48:])),
        'driver-old.vdr': build(driver_entries(), table_fmt=1),
        'driver-old-no-picture.vdr': build(driver_entries(picture=False)),
        'driver-old-no-height.vdr': build(driver_entries(height=False)),
    }
    files['track-old.vtr'] = build(old_track_entries())
    files['track-old-damaged.vtr'] = build(old_track_entries(), data_patch=('Track', lambda b: b[:40] + b'\xff' * 8 + b[48:]))
    files['track-old-bad-background.vtr'] = build(old_track_entries(),
                                                  data_patch=('BACKGROUND', lambda b: b[:20] + b'\x00' * 8 + b[28:]))
    basic = files['basic.sfds']
    files['truncated.sfds'] = basic[:len(basic) - 20]
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
    with open(os.path.join(folder, 'track-ref.txt'), 'wb') as f:
        f.write(REF_TEXT)
    with open(os.path.join(folder, 'driver-picture.bin'), 'wb') as f:
        f.write(DRIVER_PICTURE)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
