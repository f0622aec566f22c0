// A combo box of the picture page's tool bar: it asks for the width its page
// gives it (its widest row) and gives way, down to its minimum width, where
// the bar has less room (a 1024 px screen), instead of being laid over its
// neighbours as a fixed width was.
#pragma once

#include <QComboBox>

class FitWidthComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FitWidthComboBox(QWidget* parent = nullptr);

    // The width asked for (the size hint's), and the least it takes.
    void setFitWidth(int preferred, int least);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int preferred_ = 0;  // 0: QComboBox's own
    int least_ = 0;
};
