# Edge texts for the ParseNumber comparison, one a line, on stdout.
import random, sys
rng = random.Random(int(sys.argv[2]))
N = int(sys.argv[1])
out = sys.stdout

def dec(num, e2):
    """exact decimal of num * 2^e2 as (digits, exp10) with value = int(digits) * 10^exp10"""
    if e2 >= 0:
        return str(num << e2), 0
    n = -e2
    return str(num * 5**n), -n

def forms(digits, exp10):
    """the same value written in different ways"""
    yield digits + "e" + str(exp10)
    L = len(digits)
    # point after the first digit
    yield digits[0] + "." + digits[1:] + "e" + str(exp10 + L - 1)
    # plain fixed notation when not too long
    if -400 < exp10 < 0:
        if L > -exp10:
            yield digits[:L + exp10] + "." + digits[L + exp10:]
        else:
            yield "0." + "0" * (-exp10 - L) + digits
    elif 0 <= exp10 < 330:
        yield digits + "0" * exp10
    # leading zeros and a point at a random place
    k = rng.randint(0, L)
    yield "000" + digits[:k] + "." + digits[k:] + "e" + str(exp10 + L - k)

def perturbed(digits, exp10):
    L = len(digits)
    yield digits + "0" * rng.randint(1, 30) + "e" + str(exp10 - 0) if False else digits + "000e" + str(exp10 - 3)
    yield digits + "0" * rng.randint(1, 900) + "1e" + str(exp10 - 0)  # just above, by a hair
    # just below: subtract one in the last place
    d = int(digits)
    yield str(d - 1) + "e" + str(exp10)
    yield str(d + 1) + "e" + str(exp10)
    yield str(d - 1) + "9" * rng.randint(1, 60) + "e" + str(exp10 - 0) if False else str(d - 1) + "9" * 40 + "e" + str(exp10 - 40)
    # truncated
    if L > 2:
        k = rng.randint(1, L - 1)
        yield digits[:k] + "e" + str(exp10 + L - k)
        yield digits[:k] + "1e" + str(exp10 + L - k - 1) if False else str(int(digits[:k]) + 1) + "e" + str(exp10 + L - k)

def emit(s):
    if rng.random() < 0.2:
        s = rng.choice(["-", "+", " ", "\t-"]) + s
    out.write(s + "\n")

count = 0
while count < N:
    kind = rng.randint(0, 9)
    if kind <= 2:  # 64-bit halfway points: odd 65-bit integer at the scale
        lead = rng.randint(-1081, 1025) if rng.random() < 0.7 else rng.choice([rng.randint(-1081, -1015), rng.randint(990, 1025), rng.randint(-70, 70)])
        h = (1 << 64) | (rng.getrandbits(64) | 1)
        digits, e10 = dec(h, lead - 64)
    elif kind <= 5:  # 53-bit halfway points (exact in 64 bits) and subnormal halfway points
        if rng.random() < 0.25:
            bits = rng.randint(1, 52)
            m = rng.getrandbits(bits) | 1
            digits, e10 = dec(m, -1075)
        else:
            lead = rng.randint(-1022, 1023)
            m = (1 << 53) | (rng.getrandbits(53) | 1)
            digits, e10 = dec(m, lead - 53)
    elif kind == 6:  # near the top of the range and the normal/subnormal edge
        base = rng.choice([(2**53 - 1) << 971, ((2**54 - 1) << 970), 1 << 1024, (2**64 - 1) << 960, ((2**64) - 2**10) << 960])
        if rng.random() < 0.5:
            digits, e10 = dec(base + rng.randint(-(1 << 960), 1 << 960), 0)
        else:
            edge = rng.choice([1 << 52, (1 << 52) - 1, 1, 2, 3])
            h = (edge << 12) + rng.randint(-4096, 4096)
            if h <= 0: h = 1
            digits, e10 = dec(h, -1074 - 12)
    elif kind == 7:  # fast-path edges: up to 20 digits and powers around 27
        nd = rng.randint(1, 20)
        digits = str(rng.randint(10 ** (nd - 1), 10 ** nd - 1))
        e10 = rng.choice([rng.randint(-29, 29), rng.randint(-340, 310)])
    elif kind == 8:  # long runs of digits, more than the decisive ones
        nd = rng.choice([rng.randint(840, 860), rng.randint(19, 900), rng.randint(1000, 3000)])
        digits = str(rng.randint(1, 9)) + "".join(rng.choice("0123456789") for _ in range(nd - 1))
        e10 = rng.randint(-325 - nd, 310 - nd)
    else:  # random doubles written exactly
        import struct
        x = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(63)))[0]
        if x != x or x == float("inf") or x == 0:
            continue
        m, e = x.as_integer_ratio()
        # m / e -> numerator * 2^k
        k = 0
        while e > 1:
            e >>= 1; k -= 1
        digits, e10 = dec(m, k)
    digits = digits.lstrip("0") or "0"
    for s in forms(digits, e10):
        emit(s); count += 1
    for s in perturbed(digits, e10):
        emit(s); count += 1
