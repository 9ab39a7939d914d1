#!/usr/bin/env python3
"""Independent check of the bit rates of the ten demonstration programs.

Rebuilds each program's recorded loss and noise curves and its system's tone plan, then loads
the tones by the Shannon gap rule written out afresh (dB arithmetic, log2). The numbers it
prints are the ones capacity_test.cpp expects; run it again after a change to the recorded
curves or to the loading rules and compare.
"""
import math

# system code, down tones, up tones, max bits down/up, from the standard catalogue entries
# the programs load (all: tx -3.65 / -1.65 dBm per tone, margin 6 dB, coding gain 4.5 dB).
PROGRAMS = [
    # code, (m, M) down, (m, M) up, bmax down, up, recording (loss1, loss511, quiet, loud)
    (155, (33, 255), (6, 32), 12, 10, (810, 3280, -9850, -6300)),
    (154, (33, 255), (6, 32), 15, 12, (620, 2540, -9700, -6450)),
    (153, (33, 511), (6, 32), 15, 12, (350, 1870, -9800, -6700)),
    (152, (33, 128), (6, 32), 8, 4, (1150, 4210, -9600, -6300)),
    (151, (33, 128), (6, 24), 8, 6, (1620, 5480, -9500, -6350)),
    (155, (6, 255), (6, 32), 12, 10, (930, 3690, -9850, -6400)),
    (154, (33, 255), (1, 32), 15, 12, (780, 3150, -9750, -6500)),
    (148, (65, 511), (6, 48), 15, 12, (480, 2260, -9650, -6600)),
    (152, (33, 128), (1, 32), 8, 6, (1320, 4650, -9550, -6300)),
    (150, (33, 128), (6, 14), 8, 6, (1860, 6010, -9450, -6320)),
]
TX_DOWN, TX_UP, MARGIN, CODING_GAIN = -3.65, -1.65, 6.0, 4.5


def trunc(v):
    return int(v)  # toward zero


def curves(loss1, loss511, quiet, loud):
    loss, down, up = {}, {}, {}
    for n in range(1, 512):
        x = math.sqrt((n - 1) / 510.0)
        loss[n] = trunc(loss1 + (loss511 - loss1) * x)
        down[n] = trunc(loud - (loud - quiet) * x + 120.0 * math.sin(n / 9.0))
        if n <= 128:
            up[n] = trunc(loud - 150 - (loud - quiet) * x)
    return loss, down, up


def down_psd_db(code, m, tone):
    """Transmit level in dB(m) per tone, by tone number."""
    i = tone - 1
    level = TX_DOWN
    if code in (150, 151):
        if m == 6:
            raise NotImplementedError
        if 31 <= i <= 62:
            return level + 0.1 * (i - 32)
        if i >= 376:
            return -0.65
    if code in (146, 148, 153):
        if 256 <= i <= 375:
            return level - (i - 255) / 12.0
        if i >= 376:
            return level - (i + 625) / 100.0
    return level


UP_BY_MAX_TONE = {32: -1.65, 36: -2.15, 40: -2.65, 44: -3.06, 48: -3.46, 52: -3.66, 56: -4.05, 60: -4.35, 64: -4.65}


def up_psd_db(code, max_up):
    if code in (148, 149) and max_up in UP_BY_MAX_TONE:
        return UP_BY_MAX_TONE[max_up]
    return {141: -1.65, 151: -0.05, 150: 3.45}.get(code, TX_UP)


def bits_of(snr_db, gap_db, bmax):
    b = math.floor(math.log2(1 + 10 ** ((snr_db - gap_db) / 10)) + 0.5)
    b = min(b, bmax)
    return 0 if b < 2 else b


def rate_of(bit_sum):
    return (4 * bit_sum + 16) // 32 * 32


def main():
    gap = 9.8 + MARGIN - CODING_GAIN
    for code, (md, Md), (mu, Mu), bd, bu, rec in PROGRAMS:
        loss, down, up = curves(*rec)
        floor_down = -104.0 if code == 146 else -88.0
        floor_up = -74.0 if code == 146 else -71.0
        s_down = 0
        for t in range(md, Md + 1):
            received = down_psd_db(code, md, t) - loss[t] / 100
            noise = 10 * math.log10(10 ** (down[t] / 1000) + 10 ** (floor_down / 10))
            s_down += bits_of(received - noise, gap, bd)
        s_up = 0
        for t in range(mu, Mu + 1):
            received = round(up_psd_db(code, Mu) * 100) - loss[t]  # 0.01 dB, whole numbers
            noise = trunc(1000 * math.log10(10 ** (up[t] / 1000) + 10 ** (floor_up / 10)))
            s_up += bits_of((received - noise) / 100, gap, bu)
        print(code, rate_of(s_down), rate_of(s_up))


if __name__ == "__main__":
    main()
