#!/usr/bin/env python3
"""Draws the print module's window icon olm.ico: a white sheet with a folded corner, three
text lines and a blue band, at 16 and 32 pixels, as 32-bit images with their masks."""
import struct
import sys


def pixel(x, y, n):
    """Colour (r, g, b, a) of pixel x, y (y from the top) of an n-pixel icon."""
    s = n / 32.0
    izq, der, arr, aba, pliegue = 5 * s, 27 * s, 2 * s, 30 * s, 7 * s
    if not (izq <= x < der and arr <= y < aba):
        return (0, 0, 0, 0)
    if x - (der - pliegue) > y - arr:  # cut corner
        return (0, 0, 0, 0)
    borde = x < izq + s or x >= der - s or y < arr + s or y >= aba - s
    if borde or abs((x - (der - pliegue)) - (y - arr)) < s:
        return (40, 60, 110, 255)
    if 19 * s <= y < 25 * s and izq + 3 * s <= x < der - 3 * s:
        return (30, 90, 200, 255)  # band
    for linea in (9, 12, 15):
        if linea * s <= y < (linea + 1) * s and izq + 3 * s <= x < der - 3 * s:
            return (120, 120, 120, 255)
    return (255, 255, 255, 255)


def imagen(n):
    filas = []
    mascara = []
    for y in reversed(range(n)):  # bottom-up rows
        fila = b""
        byte_fila = bytearray((n + 31) // 32 * 4)
        for x in range(n):
            r, g, b, a = pixel(x + 0.5, y + 0.5, n)
            fila += bytes((b, g, r, a))
            if a == 0:
                byte_fila[x // 8] |= 0x80 >> (x % 8)
        filas.append(fila)
        mascara.append(bytes(byte_fila))
    cabecera = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    return cabecera + b"".join(filas) + b"".join(mascara)


def main(destino):
    tamanos = (16, 32)
    datos = [imagen(n) for n in tamanos]
    salida = struct.pack("<HHH", 0, 1, len(tamanos))
    desplazamiento = 6 + 16 * len(tamanos)
    for n, d in zip(tamanos, datos):
        salida += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(d), desplazamiento)
        desplazamiento += len(d)
    with open(destino, "wb") as f:
        f.write(salida + b"".join(datos))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "olm.ico")
