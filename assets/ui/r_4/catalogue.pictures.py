# The shop's shelf pictures and category buttons, drawn from the travel wardrobe's rows (the same
# rows the travel dress-up icons and the garments she wears are drawn from); the sheet shows every
# item's three pictures side by side, the manifest where each came from.
from catalogue.items import manifest, pictures
from catalogue.sheet import sheet as SHEET

PICTURES = pictures()
MANIFEST = manifest()
