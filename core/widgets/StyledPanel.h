// A plain panel drawn by the style sheet from its own paint event. Qt draws
// the sheet of a bare QWidget before the paint event, where nothing can keep
// it; a panel over the live video (see OverlayPaintCache) is this instead.
#pragma once

#include <QWidget>

class StyledPanel : public QWidget {
    Q_OBJECT

public:
    explicit StyledPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
