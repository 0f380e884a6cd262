"""Careless strategies of the Search levels (see careless_glass)."""
from careless_glass import strategies

STRATEGIES = strategies("listObjectRemove")
