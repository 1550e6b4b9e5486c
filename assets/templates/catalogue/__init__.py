"""The shop's catalogue: every item the shop sells is one row of the travel wardrobe's tables
(assets/templates/heroine/wardrobe.py), and every picture of it is drawn from that row: the shelf
picture of the shop, the list icon of the travel dress-up screen and the garment she wears. The
build writes a sheet of the three side by side and a manifest of where each came from.
"""
