#pragma once
// The families of generated pictures; each writes its .clp files into the set.
class PictureSet;

void WriteBlotPictures(PictureSet& set);     // blots, small blots, eyed blots, blot icons
void WritePlayPictures(PictureSet& set);     // erasers, bonuses, bonus icons
void WriteLettering(PictureSet& set);        // digits, banners, titles and labels
void WriteFramePictures(PictureSet& set);    // the game window's frame and panel, menu sheets
void WriteControlPictures(PictureSet& set);  // buttons, check boxes, the name field
void WriteIntroPicture(PictureSet& set);     // the picture of the intro
