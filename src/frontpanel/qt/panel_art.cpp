/*
 * Paints the key pictures and the panel background with QPainter, in panel units, into images
 * whose pixel count follows the device pixel ratio. A key picture is a cap in the key's body
 * colour with a sign or text on top, chosen by the label string from the key table. The background
 * is built from the case up to the title strip, each layer covering what lies beneath, so the
 * order of drawing matters. Both start from a transparent image and keep nothing between calls.
 */
#include "frontpanel/qt/panel_art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <string_view>

namespace {

QColor key_body(KeyColour c) {
    switch (c) {
    case KeyColour::Red: return {206, 44, 40};
    case KeyColour::Yellow: return {238, 200, 52};
    case KeyColour::Green: return {70, 168, 88};
    case KeyColour::Cyan: return {86, 186, 206};
    case KeyColour::Grey: return {168, 168, 168};
    }
    // Reached only by a value outside the enumeration. With no default label above, the compiler
    // can still warn about a colour that has no case.
    return {168, 168, 168};
}

QFont panel_font(int pixel_size, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The hint steers font matching to another sans serif where the named family is not installed.
    f.setStyleHint(QFont::SansSerif);
    // Sized in pixels, not points, so text keeps its proportion to the 36-unit key whatever the
    // screen's DPI.
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    return f;
}

QImage blank(int w, int h, qreal dpr) {
    // A 36-unit key at a ratio of 1.5 gets 54 pixels a side. With the ratio set on the image,
    // painters go on using coordinates 0 to 36.
    QImage img(qRound(w * dpr), qRound(h * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised memory, and the corners outside a rounded cap are never
    // painted.
    img.fill(Qt::transparent);
    return img;
}

// The shape is built round the origin and moved to the key's centre at (18, 18), so it turns in
// place. Positive angles turn clockwise on screen: 90 points right. The caller supplies the brush,
// and save and restore keep the transform from later drawing.
void arrow(QPainter& p, qreal angle_deg) {
    p.save();
    p.translate(18, 18);
    p.rotate(angle_deg);
    // Pointing up: a head and a short shaft.
    QPainterPath head;
    head.moveTo(0, -10);
    head.lineTo(8, 0);
    head.lineTo(-8, 0);
    head.closeSubpath();
    p.drawPath(head);
    // The shaft begins half a unit inside the head, so no antialiased seam shows between them.
    p.drawRect(QRectF(-2.5, -0.5, 5, 9));
    p.restore();
}

void power_symbol(QPainter& p, const QColor& ink) {
    QPen pen(ink, 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt counts sixteenths of a degree from three o'clock, anticlockwise when positive. Starting
    // at 60 degrees and sweeping 300 clockwise ends at 120, which leaves a 60-degree gap for the
    // stroke.
    p.drawArc(QRectF(9, 10, 18, 18), 60 * 16, -300 * 16);  // open at the top
    p.drawLine(QPointF(18, 7), QPointF(18, 18));
}

void contrast_symbol(QPainter& p, const QColor& ink) {
    const QRectF circle(8, 8, 20, 20);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPie(circle, 90 * 16, 180 * 16);  // the left half filled
}

void bulb_symbol(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(12, 7, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(14.5, 20, 7, 2.5));
    p.drawRect(QRectF(14.5, 23.5, 7, 2.5));
    p.drawRect(QRectF(16, 27, 4, 2));
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 13), QPointF(9, 13));
    p.drawLine(QPointF(27, 13), QPointF(29, 13));
    p.drawLine(QPointF(9, 6), QPointF(10.5, 7.5));
    p.drawLine(QPointF(27, 6), QPointF(25.5, 7.5));
}

void text_centred(QPainter& p, const QRectF& r, const QString& s, const QFont& f) {
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, s);
}

// The picture words are tested before the text cases, so a label that matches none of them is
// written out as it stands.
void draw_label(QPainter& p, const KeyDef& key, const QColor& ink) {
    const std::string_view label = key.label;
    p.setPen(ink);
    p.setBrush(ink);
    if (label == "power") return power_symbol(p, ink);
    if (label == "contrast") return contrast_symbol(p, ink);
    if (label == "light") return bulb_symbol(p, ink);
    // Arrows are filled with the brush set above, and a pen would thicken their outline. Text is
    // drawn with the pen, so it is set again after them.
    p.setPen(Qt::NoPen);
    if (label == "up") return arrow(p, 0);
    if (label == "right") return arrow(p, 90);
    if (label == "down") return arrow(p, 180);
    if (label == "left") return arrow(p, 270);
    p.setPen(ink);
    if (label == "-/.") {
        // A minus sign over a slash and a point.
        p.fillRect(QRectF(12, 11, 12, 2.5), ink);
        text_centred(p, QRectF(0, 13, 36, 19), QStringLiteral("/ ."), panel_font(14, true));
        return;
    }
    // The length is passed along because a string_view does not promise a closing zero.
    const QString s = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    const qsizetype nl = s.indexOf(QLatin1Char('\n'));
    if (nl >= 0) {
        const QString top = s.left(nl), bottom = s.mid(nl + 1);
        // The length of the second line picks the layout: "ABC\n2" gets small letters over a large
        // digit, "START\nSTOP" two equal lines.
        if (bottom.size() == 1) {
            // Letters over the digit.
            text_centred(p, QRectF(0, 4, 36, 10), top, panel_font(8, true));
            text_centred(p, QRectF(0, 13, 36, 20), bottom, panel_font(16, true));
        } else {
            text_centred(p, QRectF(0, 6, 36, 12), top, panel_font(8, true));
            text_centred(p, QRectF(0, 18, 36, 12), bottom, panel_font(8, true));
        }
        return;
    }
    // Longer labels get smaller type to fit the cap: "1" is set at 18, "F1" at 13, "ESC" at 9 and
    // "ENTER" at 8.
    const int size = s.size() == 1 ? 18 : s.size() == 2 ? 13 : s.size() == 3 ? 9 : 8;
    text_centred(p, QRectF(0, 0, 36, 36), s, panel_font(size, true));
}

}  // namespace

QImage key_picture(const KeyDef& key, bool pressed, qreal dpr) {
    QImage img = blank(key_size, key_size, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor body = key_body(key.colour);
    // A raised cap: dark rim, light upper-left edge, shaded lower-right edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(0, 0, 36, 36), 6, 6);
    p.setBrush(body.darker(150));
    // The three caps overlap to form the edges. The light one ends at 32.5 and the body covers 3
    // to 33, so light shows from 1.5 to 3 at the upper left and shade from 33 to 34.5 at the lower
    // right.
    p.drawRoundedRect(QRectF(1.5, 1.5, 33, 33), 5, 5);
    p.setBrush(body.lighter(130));
    p.drawRoundedRect(QRectF(1.5, 1.5, 31, 31), 5, 5);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 3, 30, 30), 4, 4);
    // A press changes only the label's colour; the cap stays the same.
    draw_label(p, key, pressed ? pressed_label_colour : label_colour);
    return img;
}

QImage panel_background(qreal dpr) {
    QImage img = blank(panel_width, panel_height, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor panel_grey(198, 198, 194);
    p.fillRect(QRectF(0, 0, panel_width, panel_height), panel_grey);
    // A moulded edge round the case.
    p.setPen(QPen(QColor(236, 236, 232), 2));
    p.drawLine(QPointF(1, 1), QPointF(panel_width - 1, 1));
    p.drawLine(QPointF(1, 1), QPointF(1, panel_height - 1));
    p.setPen(QPen(QColor(140, 140, 136), 2));
    p.drawLine(QPointF(panel_width - 1, 1), QPointF(panel_width - 1, panel_height - 1));

    // Display bezel and the dark window round the glass.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 94, 98));
    p.drawRoundedRect(QRectF(66, 25, 348, 262), 8, 8);
    p.setBrush(QColor(34, 36, 40));
    p.drawRoundedRect(QRectF(73, 31, 334, 254), 4, 4);

    // Keypad plate.
    p.setBrush(QColor(182, 182, 178));
    // The keypad keys span 430 to 556 across and 20 to 326 down, so the plate leaves 8 units round
    // them. Moving keys in the table means changing this rectangle too. Its brush also paints the
    // soft-key strip.
    p.drawRoundedRect(QRectF(422, 12, 142, 322), 8, 8);
    // Soft-key strip under the display.
    p.drawRoundedRect(QRectF(82, 286, 318, 44), 6, 6);

    // Lamps: MAINS and CHARGE fixed green, MEAS and REMOTE live (their windows lie on top).
    struct Lamp {
        // Top of the 12 x 6 lamp; the frame starts 2 units above it and the label 10 below.
        int y;
        const char* label;
        bool fixed;
    };
    const Lamp lamps[] = {{60, "MAINS", true}, {110, "CHARGE", true}, {184, "MEAS", false}, {234, "REMOTE", false}};
    QFont label_font(QStringLiteral("DejaVu Sans"));
    label_font.setStyleHint(QFont::SansSerif);
    label_font.setPixelSize(9);
    label_font.setBold(true);
    p.setFont(label_font);
    for (const Lamp& l : lamps) {
        // The label at the end of each pass sets a pen, which would outline the next lamp's frame
        // if it stayed on.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 70, 70));
        p.drawRoundedRect(QRectF(31, l.y - 2, 16, 10), 2, 2);
        p.fillRect(QRectF(33, l.y, 12, 6), l.fixed ? lamp_on_colour : lamp_off_colour);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRectF(9, l.y + 10, 60, 12), Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(l.label));
    }

    // Title strip along the bottom.
    const QRectF strip(0, 338, panel_width, panel_height - 338);
    // Drawn after the case edges, so it covers their lower ends.
    p.fillRect(strip, QColor(16, 16, 18));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setStyleHint(QFont::SansSerif);
    title.setPixelSize(12);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(title);
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRectF(60, 338, 300, 32), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("xDSL LINE QUALIFIER"));
    QFont product = title;
    product.setPixelSize(18);
    product.setItalic(true);
    // The copied title font brings its 1.5 letter spacing along, so it is taken back here.
    product.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    p.setFont(product);
    p.setPen(QColor(250, 210, 60));
    p.drawText(QRectF(420, 338, 140, 32), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("KORA+"));
    // The maker's mark: a twisted pair between two terminals.
    p.setPen(QPen(QColor(250, 210, 60), 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath a, b;
    a.moveTo(18, 354);
    b.moveTo(18, 354);
    // Each pass adds one 6-unit half twist, from 18 to 42. The strands mirror each other about y =
    // 354 and meet at every step, and the end dots of radius 3 at 15 and 45 just touch them.
    for (int i = 0; i < 4; ++i) {
        const qreal x = 18 + i * 6;
        a.cubicTo(x + 1.5, 348, x + 4.5, 348, x + 6, 354);
        b.cubicTo(x + 1.5, 360, x + 4.5, 360, x + 6, 354);
    }
    p.drawPath(a);
    p.drawPath(b);
    // Set only after both strands are stroked, since a brush would fill their curves.
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(15, 354), 3, 3);
    p.drawEllipse(QPointF(45, 354), 3, 3);
    return img;
}
