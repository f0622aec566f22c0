// Keeps a line edit's text within a field of a fixed number of bytes in
// UTF-8, as the camera stores texts: a key or a paste that would not fit is
// refused, so the field never holds what cannot be sent. An empty text is
// intermediate (it fits, but there is nothing to send).
#pragma once

#include <QValidator>

class Utf8LengthValidator : public QValidator {
    Q_OBJECT
public:
    explicit Utf8LengthValidator(int maxBytes, QObject* parent = nullptr);

    int maxBytes() const { return maxBytes_; }
    State validate(QString& input, int& pos) const override;

private:
    int maxBytes_;
};
