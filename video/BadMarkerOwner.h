// What a bad-pixel marker asks of the widget whose scene holds it: the live
// video window and the bad-pixel editor both keep the lists and tables the
// markers stand for. GUI thread only.
#pragma once

class BadPixelColItem;
class BadPixelItem;

class BadMarkerOwner {
public:
    // The marker just became selected: select the row it stands for.
    virtual void selectBadPixelRow(BadPixelItem* item) = 0;
    virtual void selectBadColRow(BadPixelColItem* item) = 0;
    // The user asked for a context menu on a selected marker.
    virtual void popItemContextMenu() = 0;

protected:
    ~BadMarkerOwner() = default;
};
