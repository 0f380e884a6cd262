"""Careless strategies of the X-ray levels (see careless_glass)."""
from careless_glass import strategies

STRATEGIES = strategies("listObjectRemove_Xray")
