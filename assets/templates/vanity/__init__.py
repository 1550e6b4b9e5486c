"""The makeup screen's pictures: the room, the vanity's tools and the item list's icons."""
