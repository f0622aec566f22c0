// What the report dialog asks of the window it was opened from: a picture of
// the analysed image as the window shows it (the image with its rules).
#pragma once

#include <QImage>

class PictureGrabber {
public:
    // Null when there is nothing shown to grab.
    virtual QImage grabPicture() = 0;

protected:
    ~PictureGrabber() = default;
};
