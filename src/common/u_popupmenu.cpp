#include "common/u_popupmenu.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace {
struct Attached {
    QPointer<QMenu> menu;
    QPointer<QWidget> owner;
};

QList<Attached> &attachedMenus() {
    static QList<Attached> menus;
    return menus;
}

// The window of an owner is looked up when asked, not when attached: a widget
// built before its layout puts it into a window has no window of its own yet.
QList<QMenu *> popupsOf(const QWidget *window) {
    QList<QMenu *> menus;
    for (const Attached &attached : std::as_const(attachedMenus())) {
        if (attached.menu && attached.owner && attached.owner->window() == window)
            menus << attached.menu;
    }
    return menus;
}

// A window as Qt describes it, plus its pop-up menus as its last children.
class WindowWithPopups : public QAccessibleWidget {
public:
    explicit WindowWithPopups(QWidget *window)
        : QAccessibleWidget(window, qobject_cast<QDialog *>(window) ? QAccessible::Dialog
                                                                    : QAccessible::Window) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + int(popupsOf(widget()).size());
    }

    QAccessibleInterface *child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const QList<QMenu *> menus = popupsOf(widget());
        return index - own < menus.size()
                   ? QAccessible::queryAccessibleInterface(menus[index - own])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        const int own = QAccessibleWidget::childCount();
        const auto *menu = child ? qobject_cast<const QMenu *>(child->object()) : nullptr;
        const qsizetype at = menu ? popupsOf(widget()).indexOf(menu) : -1;
        return at >= 0 ? own + int(at) : QAccessibleWidget::indexOfChild(child);
    }
};

// Answers for the most derived class only, so that it comes before Qt's own
// description of the window's base class.
QAccessibleInterface *windowWithPopupsFactory(const QString &className, QObject *object) {
    auto *window = qobject_cast<QWidget *>(object);
    if (!window || !window->isWindow() || className != object->metaObject()->className() ||
        popupsOf(window).isEmpty())
        return nullptr;
    return new WindowWithPopups(window);
}

void installFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(windowWithPopupsFactory);
        return true;
    }();
    (void)installed;
}

// An assistive tool may already hold the window's description from before the
// menu came; it must be built again to list the menu.
void forgetOldDescription(QWidget *window) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(window);
    if (described && !dynamic_cast<WindowWithPopups *>(described))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
}

// Where a menu opened from the keyboard appears: below the current item of a
// list, else in the middle of the owner.
QPoint keyboardPopupPosition(QWidget *owner) {
    if (auto *view = qobject_cast<QAbstractItemView *>(owner)) {
        const QRect item = view->visualRect(view->currentIndex());
        if (item.isValid())
            return view->viewport()->mapToGlobal(item.bottomLeft());
        return view->viewport()->mapToGlobal(view->viewport()->rect().center());
    }
    return owner->mapToGlobal(owner->rect().center());
}

bool opensPopup(const QKeyEvent *key) {
    return key->key() == Qt::Key_Menu ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

class PopupKeys : public QObject {
public:
    PopupKeys(QWidget *popupOwner, QMenu *popup)
        : QObject(popupOwner), owner(popupOwner), menu(popup) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == owner && event->type() == QEvent::KeyPress && menu &&
            opensPopup(static_cast<QKeyEvent *>(event))) {
            menu->popup(keyboardPopupPosition(owner));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *owner;
    QPointer<QMenu> menu;
};
} // namespace

void AttachPopupMenu(QWidget *owner, QMenu *menu) {
    installFactoryOnce();
    attachedMenus().removeIf([](const Attached &gone) { return !gone.menu || !gone.owner; });
    attachedMenus().append({menu, owner});
    forgetOldDescription(owner->window());

    // A scroll area reports the click in the coordinates of its viewport.
    auto *view = qobject_cast<QAbstractScrollArea *>(owner);
    QWidget *clickedIn = view ? view->viewport() : owner;
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        owner, &QWidget::customContextMenuRequested, menu,
        [menu, clickedIn](const QPoint &at) { menu->popup(clickedIn->mapToGlobal(at)); });

    if (owner->focusPolicy() == Qt::NoFocus)
        owner->setFocusPolicy(Qt::TabFocus);
    owner->installEventFilter(new PopupKeys(owner, menu));
}
