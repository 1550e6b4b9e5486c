# The heroine's pictures for both wardrobes (r_2/ and r_5/), drawn from one body outline and the
# tables of assets/templates/heroine/; the sheet shows every item of every kind on her.
from heroine.pictures import all_pictures
from heroine.sheet import sheet as SHEET

PICTURES = all_pictures()
