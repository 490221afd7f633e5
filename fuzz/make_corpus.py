#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into OUT/<target>/.

Seeds come from the unit tests' fixtures: the string literals of the test
sources (JSON records, digit texts, Slovak texts), the shipped catalog's keys
and the small WebP files in fuzz/seeds/. Each target reads its first byte as a
mode; mode 0 means "the rest is raw bytes", which is what the seeds use.
"""

import hashlib
import json
import pathlib
import re
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LITERAL = re.compile(r'R"\((.*?)\)"|"((?:[^"\\\n]|\\.)*)"', re.S)
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "0": "\0"}


def literals(*names):
    for name in names:
        source = (ROOT / "tests" / name).read_text(encoding="utf-8")
        for raw, plain in LITERAL.findall(source):
            if raw:
                yield raw
            else:
                yield re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), plain)


def json_literals(*names):
    for text in literals(*names):
        try:
            value = json.loads(text)
        except ValueError:
            continue
        if isinstance(value, (dict, list)):
            yield text


def write(out, target, seeds):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    for seed in seeds:
        if len(seed) > 4096:
            continue
        (folder / hashlib.sha1(seed).hexdigest()[:16]).write_bytes(seed)


def raw(text):
    return b"\0" + text.encode("utf-8")


def full_snapshot():
    coupon = {"code": "4820000000010001", "percent": 15, "kind": "welcome", "id": "c1",
              "expires_at": "2026-10-28T10:00:00+02:00", "used": False}
    return json.dumps({
        "customer_id": "482000000001", "first_name": "Jana", "last_name": "Nováková",
        "email": "jana@example.test", "phone": "+421900123456", "birth_date": "1990-05-06",
        "coupons": [coupon, dict(coupon, code="12", percent="20", kind="extra", id=7)],
        "preferences": {"gifts": True, "coupons": 0, "email": "x"},
        "birth_date_changed_on": "2026-01-02", "preferred_language": "de",
        "loyalty_rules": {"version": 2, "minimum_cents": 1550, "rewards": [
            {"purchases": 5, "percent": 10}, {"purchases": 10, "percent": 15},
            {"purchases": 25, "percent": 20, "image_path": "banner/x.webp"}]},
        "qualifying_purchases": 24,
        "gifts": [{"id": "g1", "kind": "birthday", "expires_at": None}],
        "notices": [{"id": "n1", "kind": "coupon", "target_id": "c1"},
                    {"id": 2, "kind": "message", "display_popup": True, "read_at": None}],
        "stores": [{"store_key": "a", "is_active": True, "details": {
            "name": "A", "city": "B", "address": "C", "destination": "D", "palette": "peach",
            "sort_order": 2, "hours": [{"closed": False, "open": "09:00", "close": "21:00"}] * 7}}],
    }, ensure_ascii=False)


def webp_seeds():
    for path in sorted((ROOT / "fuzz" / "seeds").glob("*.webp")):
        data = path.read_bytes()
        yield b"\0" + data
        # The same picture announcing other canvas sizes in its header.
        if data[12:16] == b"VP8X":
            for width, height in ((1200, 800), (1201, 800), (1200, 801), (1 << 24, 1 << 24)):
                size = struct.pack("<I", width - 1)[:3] + struct.pack("<I", height - 1)[:3]
                yield b"\0" + data[:24] + size + data[30:]
        # A lossy frame whose own header announces other sizes.
        if data[12:16] == b"VP8 ":
            for width, height in ((1200, 800), (1201, 1), (16383, 16383)):
                yield b"\0" + data[:26] + struct.pack("<HH", width, height) + data[30:]


def answer_seeds():
    bodies = [b"", b"{}", b"null", b"\"text\"", b"12", b"<html>Bad gateway</html>"]
    bodies += [text.encode("utf-8") for text in json_literals("member/test_account_answers.cpp")]
    for status in (200, 204, 400, 401, 404, 422, 429, 500, 503):
        for body in bodies:
            yield b"\0" + struct.pack(">H", status) + body
    # Over the wire, compressed: gzip and deflate of a record and of a body
    # at the answer limit, a 422 refusal, and bytes that only claim to be gzip.
    record = b'{"pad":"xxxxxxxxxxxxxxxx"}'
    refusal = b'{"code":422,"error_code":"weak_password","msg":"x"}'
    for encoding in (0, 1):
        yield bytes([1, encoding, 0, 0, 0]) + record
        yield bytes([1, encoding, 0, 0, 252]) + record
        yield bytes([1, encoding, 0, 0, 253]) + record
        yield bytes([1, encoding, 0, 45, 0]) + refusal
    yield bytes([1, 2, 0, 0, 0]) + b"\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xff\xff"


def main():
    out = pathlib.Path(sys.argv[1])
    member_tests = ["member/test_member_records.cpp", "member/test_loyalty_rewards.cpp",
                    "member/test_member_inbox.cpp", "member/test_store_directory.cpp"]
    records = list(json_literals(*member_tests))

    write(out, "fuzz_snapshot", [raw(full_snapshot())] + [raw(text) for text in records])
    write(out, "fuzz_member_rules", [raw(text) for text in records])
    write(out, "fuzz_answer", answer_seeds())
    write(out, "fuzz_reward_image", webp_seeds())

    digits = {text for text in literals("member/test_member_barcode.cpp") if text.isdigit()}
    write(out, "fuzz_barcode", [raw(text) for text in sorted(digits)])

    catalog = json.loads((ROOT / "src/locale/catalog/rows.json").read_text(encoding="utf-8"))
    keys = [key for group in catalog["groups"] for key in group["keys"]]
    texts = {text for text in literals("locale/test_localization.cpp") if " " in text}
    write(out, "fuzz_translate", [raw(text) for text in sorted(texts) + keys])
    write(out, "fuzz_placeholders", [raw(text) for text in keys if "%" in text])


if __name__ == "__main__":
    main()
