#include "PdfFileCheck.h"

#include <cctype>

namespace {

// A cursor over the file that reads the few tokens of its tail.
class Reader {
public:
    Reader(const QByteArray& bytes, qint64 at) : bytes_(bytes), at_(at) {}

    qint64 at() const { return at_; }
    void skipSpace()
    {
        while (at_ < bytes_.size() && std::isspace(static_cast<unsigned char>(bytes_[int(at_)]))) ++at_;
    }
    bool word(const char* w)
    {
        skipSpace();
        const QByteArray text(w);
        if (bytes_.mid(int(at_), text.size()) != text) return false;
        at_ += text.size();
        return true;
    }
    // A decimal number without sign; false when there is none.
    bool number(qint64* out)
    {
        skipSpace();
        qint64 value = 0;
        const qint64 start = at_;
        while (at_ < bytes_.size() && at_ - start < 12 && std::isdigit(static_cast<unsigned char>(bytes_[int(at_)])))
            value = value * 10 + (bytes_[int(at_++)] - '0');
        *out = value;
        return at_ > start;
    }
    // One table entry, "oooooooooo ggggg n": the offset, the generation and
    // whether the object is in use.
    bool entry(qint64* offset, qint64* generation, bool* used)
    {
        if (!number(offset) || !number(generation)) return false;
        skipSpace();
        if (at_ >= bytes_.size() || (bytes_[int(at_)] != 'n' && bytes_[int(at_)] != 'f')) return false;
        *used = bytes_[int(at_++)] == 'n';
        return true;
    }

private:
    const QByteArray& bytes_;
    qint64 at_;
};

// The offset that the file's last "startxref" gives; -1 when the end is not
// "startxref", a number and "%%EOF".
qint64 tableOffset(const QByteArray& pdf)
{
    const int key = pdf.lastIndexOf("startxref");
    if (key < 0) return -1;
    Reader r(pdf, key + 9);
    qint64 offset = 0;
    if (!r.number(&offset) || !r.word("%%EOF")) return -1;
    r.skipSpace();
    return r.at() == pdf.size() ? offset : -1;
}

}  // namespace

bool PdfFileCheck::isWhole(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-")) return false;
    const qint64 table = tableOffset(pdf);
    if (table <= 0 || table >= pdf.size()) return false;
    Reader r(pdf, table);
    if (!r.word("xref")) return false;
    int objects = 0;
    // Sections of "first count" and their entries, up to the trailer.
    while (!r.word("trailer")) {
        qint64 first = 0, count = 0;
        if (!r.number(&first) || !r.number(&count)) return false;
        for (qint64 n = first; n < first + count; ++n) {
            qint64 offset = 0, generation = 0;
            bool used = false;
            if (!r.entry(&offset, &generation, &used)) return false;
            if (!used) continue;
            const QByteArray header = QByteArray::number(n) + ' ' + QByteArray::number(generation) + " obj";
            if (offset <= 0 || offset >= table || pdf.mid(int(offset), header.size()) != header) return false;
            ++objects;
        }
    }
    return objects > 0 && r.word("<<");
}
