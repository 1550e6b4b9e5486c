"""The heroine: one girl drawn from one body outline, with tables of cuts, patterns and colours.

Every picture of her is made here as SVG text (pictures.py lists them); nodes.py gives the node tree
"nv" that the screens' scene files embed, with the positions that make every layer line up.
"""
