# The travel styling screens' own pictures: the seaside vanity room and its bubble, the holiday
# wardrobe room, its category buttons, the list board, the shop shortcut, the not-bought notice, and
# the list icons of every travel garment and accessory, cut from the girl's own pictures.
from travelkit.pictures import all_pictures

PICTURES = all_pictures()
