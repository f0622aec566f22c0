// One save record as the correction pages show it: "Save Time" on one
// line and its value on the next, then "Save Count" with its value, the
// values empty until the camera answers. The labels are children of the page;
// the row adds its two lines to a column layout. GUI thread only.
#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

class CorrectionRecordRow {
public:
    // Four labels with the style hook "Label_FF_45", children of page.
    explicit CorrectionRecordRow(QWidget* page);

    // Inserts the three lines into column at index (-1 appends); returns
    // the index after them.
    int addTo(QBoxLayout* column, int index = -1);

    void setVisible(bool visible);
    bool isVisible() const;
    // A camera answer: the formatted time and the decimal count.
    void show(uint time, uint count);
    void reset();  // both values empty: nothing read
    // The captions in the page's translation context.
    void retranslate(const char* context);

    QLabel* timeValue() const { return timeValue_; }
    QLabel* countValue() const { return countValue_; }
    QString countText() const;

private:
    QLabel* timeCaption_;  // children of the page
    QLabel* timeValue_;
    QLabel* countCaption_;
    QLabel* countValue_;
};
