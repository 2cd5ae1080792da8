#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The text of an ESC/POS job for 80 mm paper, line by line: 48 columns of font A in code page
// PC858, with the printer's commands for alignment, bold, double height, the small font and
// the cut. Texts are written in the code page; amounts are never split over two lines.
class EscPosText {
public:
    static constexpr int kColumns = 48;

    enum class Align : unsigned char { Left = 0, Centre = 1 };

    // Initialises the printer and selects the code page.
    void begin();
    // Feeds the last line past the cutter, then cuts leaving a hinge.
    void cut();

    void align(Align where);
    void bold(bool on);
    void doubleHeight(bool on);
    // Font B is the printer's small font, for footers.
    void smallFont(bool on);

    void line(const QByteArray& text);
    // The text in as many lines as it needs, broken at spaces.
    void wrappedLines(const QString& text);
    void divider();
    // The label at the left and the value ending in the last column; a label too long for the
    // room beside the value goes on over the next lines.
    void valueRow(const QString& label, const QByteArray& value);
    // The header in bold, a divider, then the rows, each cell already in the code page. The
    // first column wraps; the others are right-aligned, each as wide as its widest text, so
    // that they line up and never break. Names too narrow to read go on lines of their own.
    void table(const QList<QByteArray>& header, const QList<QList<QByteArray>>& rows);

    QByteArray bytes() const { return m_bytes; }

    // The bytes of the commands, for a caller that mixes them in.
    static QByteArray command(std::initializer_list<unsigned char> values);

private:
    QByteArray m_bytes;
};
