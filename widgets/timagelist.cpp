/*
 * Keeps pictures and their optional icons in parallel lists and answers an index outside them with
 * a null result.
 */
#include "widgets/timagelist.h"

namespace vorlik::widgets {

TImageList::TImageList(QObject* owner, const QString& name, int width, int height)
    : QObject(owner)
    , m_width(width)
    , m_height(height)
{
    setObjectName(name);
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count()) {
        return QPixmap();
    }
    return m_images[static_cast<std::size_t>(index)];
}

QIcon TImageList::Icon(int index) const
{
    const QPixmap picture = Picture(index);
    if (picture.isNull()) {
        return QIcon();
    }
    // A non-null picture proves the index in range, and Add grows both lists together, so m_icons
    // needs no check.
    const QIcon& icon = m_icons[static_cast<std::size_t>(index)];
    return icon.isNull() ? QIcon(picture) : icon;
}

} // namespace vorlik::widgets
