"""Careless strategies for the erase-mode scene's levels (assets/Level_2_<N>.json), for
tools/careless.py: those of the Delete levels (tools/careless_delete.py) on this scene's pictures.
The scene places a template at (0, 0.8) and its card is 8 units square about that point. Every
picture here is a 2.2-unit tile, so the largest picture is the first one."""
import careless_delete

ORIGIN = (0.0, 0.8)


def pictures(template):
    return careless_delete.pictures(template, ORIGIN)


STRATEGIES = careless_delete.strategies(pictures, (ORIGIN[0], ORIGIN[1], 8.0, 8.0))
