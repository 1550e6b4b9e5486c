# The makeup screen's own pictures: the room and its mirror, the vanity table, the tools the girl
# is painted with (each tip where the brush paints), the dialogue bubble and the item list's icons.
from vanity.pictures import all_pictures

PICTURES = all_pictures()
