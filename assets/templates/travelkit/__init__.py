"""The art of the travel styling screens: the seaside vanity of the travel makeup screen, the holiday
wardrobe of the travel dress-up screen, and the icons and buttons both draw from the girl's own
pictures (assets/templates/heroine/)."""
