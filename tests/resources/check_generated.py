#!/usr/bin/env python3
"""The committed pictures and their C++ arrays are what assets/make_assets.py writes today:
runs it into a scratch folder and compares each file byte for byte."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
COMMITTED = [
    ROOT / "assets" / "corvane.ico",
    ROOT / "assets" / "hand.cur",
    ROOT / "assets" / "snowflake.bmp",
    ROOT / "assets" / "tree.bmp",
    ROOT / "src" / "render" / "holiday_pictures.h",
    ROOT / "src" / "render" / "holiday_pictures.cpp",
]

with tempfile.TemporaryDirectory() as scratch:
    subprocess.run([sys.executable, str(ROOT / "assets" / "make_assets.py"), scratch], check=True)
    stale = [path for path in COMMITTED
             if (pathlib.Path(scratch) / path.name).read_bytes() != path.read_bytes()]

for path in stale:
    print(f"FAIL {path.relative_to(ROOT)} differs from what assets/make_assets.py writes")
print(f"{len(COMMITTED) - len(stale)} of {len(COMMITTED)} generated files as committed")
sys.exit(1 if stale else 0)
