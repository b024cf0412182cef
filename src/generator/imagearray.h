#pragma once

class LineBuffer;

// The lines that give the page a fresh array of image objects, one per
// expression picture. The loop keeps the bound 29 that other loops of the
// page's script share; a thirtieth picture gets its object on a line of
// its own.
void addImageObjects(LineBuffer &buffer, int images);
