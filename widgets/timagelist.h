#pragma once
// A list of pictures of one size; actions, buttons and menu items refer to them by index.

#include <QIcon>
#include <QObject>
#include <QPixmap>

#include <vector>

namespace vorlik::widgets {

class TImageList : public QObject
{
public:
    TImageList(QObject* owner, const QString& name, int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_images.size()); }
    // `icon`, when given, is what buttons and menus show: the picture at every scale.
    void Add(const QPixmap& picture, const QIcon& icon = QIcon())
    {
        m_images.push_back(picture);
        m_icons.push_back(icon);
    }
    // The picture at index, or a null pixmap when there is none.
    QPixmap Picture(int index) const;
    QIcon Icon(int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QPixmap> m_images;
    std::vector<QIcon> m_icons;
};

} // namespace vorlik::widgets
