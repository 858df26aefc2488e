#include "platform/AccessibleFactory.h"

#include "platform/ExamWindow.h"
#include "platform/ReadOnlyText.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QTextDocumentFragment>

namespace {

constexpr const char *notificationProperty = "examNotification";

// A label's text with its language. Qt reads a label only as a name; as text it can carry
// the language, the one way Qt 6.4 lets a screen reader know it (the "language" text
// attribute; its per-object locale is the application's).
class LabelAccessible : public QAccessibleWidget, public ReadOnlyTextInterface
{
public:
    explicit LabelAccessible(QLabel *label)
        : QAccessibleWidget(label, label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return plainText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override
    {
        // Asked each time: a label may be made a notification after its interface exists.
        return widget()->property(notificationProperty).toBool() ? QAccessible::Notification
                                                                 : QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return plainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(plainText().size()); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // The whole label is one run in one language.
        *startOffset = 0;
        *endOffset = count;
        const QString language = AccessibleFactory::languageOf(widget());
        return QStringLiteral("language:%1;writing-mode:%2;")
            .arg(language, plainText().isRightToLeft() ? QStringLiteral("rl") : QStringLiteral("lr"));
    }

private:
    QString plainText() const
    {
        const auto *label = static_cast<const QLabel *>(widget());
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    }
};

struct Positions
{
    QHash<const QObject *, std::function<AccessibleFactory::Position()>> sources;
};

Positions &positions()
{
    static Positions p;
    return p;
}

// A slider that speaks a position of the exam (a question of the booklet) as its value once
// given a source, and its own value until then. Qt may make a widget's interface as early as
// its first setAccessibleName, so every slider gets this one and asks for a source each time.
class PositionAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit PositionAccessible(QAbstractSlider *slider)
        : QAccessibleWidget(slider, slider->inherits("QScrollBar") ? QAccessible::ScrollBar : QAccessible::Slider)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return position().description;
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return position().current; }
    void setCurrentValue(const QVariant &value) override
    {
        if (!hasSource())
            slider()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return position().last; }
    QVariant minimumValue() const override { return position().first; }
    QVariant minimumStepSize() const override { return hasSource() ? 1 : slider()->singleStep(); }

private:
    QAbstractSlider *slider() const { return static_cast<QAbstractSlider *>(widget()); }
    bool hasSource() const { return positions().sources.contains(object()); }
    AccessibleFactory::Position position() const
    {
        const auto &sources = positions().sources;
        if (const auto it = sources.constFind(object()); it != sources.constEnd())
            return it.value()();
        return {slider()->value(), slider()->minimum(), slider()->maximum(), {}};
    }
};

// A window of the exam. One left underneath a later screen is reported as not showing: the
// candidate cannot see it, and a dialog left open there would be counted at every
// announcement as one more dialog to answer. A dialog belongs to the window it stands over,
// as a question that window asks: answered, the reader goes back into that window's box
// without reading the window again, as a sighted candidate never lost it.
class ExamWindowAccessible : public QAccessibleWidget
{
public:
    explicit ExamWindowAccessible(ExamWindow *window)
        : QAccessibleWidget(window, AccessibleFactory::roleOfWindow(*window))
    {
    }

    QAccessibleInterface *parent() const override
    {
        if (const ExamWindow *owner = examWindow()->owner(); owner && owner->isVisible())
            return QAccessible::queryAccessibleInterface(const_cast<ExamWindow *>(owner));
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (examWindow()->isUnderneath()) {
            s.invisible = true;
            s.offscreen = true;
            s.active = false;
            s.focusable = false;
        }
        return s;
    }

private:
    const ExamWindow *examWindow() const { return static_cast<const ExamWindow *>(widget()); }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Asked once per class of the object's ancestry, most derived first: answer at the
    // class Qt would otherwise answer for.
    if (className == QLatin1String("QWidget")) {
        if (auto *window = qobject_cast<ExamWindow *>(widget); window && window->isWindow())
            return new ExamWindowAccessible(window);
        return nullptr;
    }
    if (className == QLatin1String("QLabel"))
        return new LabelAccessible(static_cast<QLabel *>(widget));
    if (className == QLatin1String("QScrollBar") || className == QLatin1String("QSlider"))
        return new PositionAccessible(static_cast<QAbstractSlider *>(widget));
    return nullptr;
}

constexpr const char *presentedProperty = "examAccessiblePresented";

// Events about the widgets of a window not on screen. A window built ahead, never shown, has
// nothing a screen reader could know yet: its thousand new names would only hold the reader
// up past the preparing screen's announcement, so they go unsent. A window hidden after it
// was shown keeps telling changes of its widgets (a reader may hold their old values) but
// not that each of them stopped showing: the window's own hiding says that.
bool isUnpresentable(const QAccessibleEvent *event)
{
    QObject *object = event->object();
    if (!object || !object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    QWidget *window = widget->window();
    if (widget->isWindow()) {
        if (event->type() == QAccessible::ObjectShow)
            window->setProperty(presentedProperty, true);
        return false;
    }
    if (window->isVisible())
        return false;
    if (!window->property(presentedProperty).toBool())
        return true;
    return event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide;
}

constexpr const char *toldActiveProperty = "examToldActive";

// Window activations as screen readers hear them. Qt's bridge tells readers of each one it
// sees pass through the application; this filter stands before it. A subject window stays
// active for readers while a dialog of its own has the keyboard, the dialog being a question
// inside it: answering is then no return to the window, which readers would read again in
// full. The window itself still gets every activation.
class ActivationFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool activate = event->type() == QEvent::WindowActivate;
        if (!activate && event->type() != QEvent::WindowDeactivate)
            return false;
        auto *window = qobject_cast<ExamWindow *>(watched);
        if (!window || !window->isWindow() || window->role() != Desktop::Role::Work)
            return false;
        const auto *now = qobject_cast<const ExamWindow *>(QApplication::activeWindow());
        const bool active = activate || (now && now->owner() == window);
        // Before its first event here, a window was in the state the event ends.
        const QVariant told = window->property(toldActiveProperty);
        const bool wasTold = told.isValid() ? told.toBool() : !activate;
        window->setProperty(toldActiveProperty, active);
        if (wasTold != active)
            return false;
        // Past every filter, the bridge's too.
        static_cast<QObject *>(window)->event(event);
        return true;
    }
};

void updateHandler(QAccessibleEvent *event)
{
    if (isUnpresentable(event))
        return;
    // A slider that reports a position leaves its moves to its owner, who speaks them as a
    // sentence: a reader would otherwise say the bare figure first.
    if (event->type() == QAccessible::ValueChanged && positions().sources.contains(event->object()))
        return;
    // Qt's own handling is what runs with no handler installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(updateHandler);
}

} // namespace

void AccessibleFactory::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        QAccessible::installUpdateHandler(updateHandler);
        return true;
    }();
    Q_UNUSED(installed);
}

void AccessibleFactory::filterActivations()
{
    static ActivationFilter *filter = new ActivationFilter;
    // Installed again, it moves before any filter installed since, the bridge's included.
    qApp->installEventFilter(filter);
}

void AccessibleFactory::makeNotification(QLabel *label)
{
    label->setProperty(notificationProperty, true);
}

QAccessible::Role AccessibleFactory::roleOfWindow(const ExamWindow &window)
{
    // The questions the exam asks in a window of their own are dialogs.
    return window.role() == Desktop::Role::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

QString AccessibleFactory::languageOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetLocale))
            return QLocale::languageToCode(w->locale().language());
    }
    return QStringLiteral("fa");
}

void AccessibleFactory::setPositionSource(QAbstractSlider *slider, std::function<Position()> source)
{
    positions().sources.insert(slider, std::move(source));
    QObject::connect(slider, &QObject::destroyed, [slider] { positions().sources.remove(slider); });
}
