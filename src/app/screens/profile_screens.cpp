// Profile, notification settings, personal data and language, with the menu
// rows and switch cards they are made of.

#include "app/shell/main_app.h"

#include "app/kit/kit_switch.h"
#include "app/shell/app_fonts.h"

#include <QBoxLayout>
#include <QHBoxLayout>

namespace {

bool preference_value(const MemberPreferences &preferences, const QString &key) {
    if (key == QLatin1String("gifts"))
        return preferences.gifts;
    if (key == QLatin1String("coupons"))
        return preferences.coupons;
    if (key == QLatin1String("email"))
        return preferences.email;
    return false;
}

} // namespace

KitButton *MainApp::menu_row(QWidget *parent, const QString &caption, const QString &icon,
                             std::function<void()> action) {
    KitButton *entry = button(parent, QString(), std::move(action), false);
    entry->setToolTip(caption);
    entry->setMinimumHeight(Style::MENU_ROW_MIN_HEIGHT);
    entry->idle_box = style(Style::TRANSPARENT);
    entry->refresh_look();

    auto *over = new QHBoxLayout(entry);
    over->setContentsMargins(Style::MENU_ROW_INSET, 0, Style::MENU_ROW_INSET, 0);
    over->setSpacing(Style::MENU_ROW_INSET);
    QWidget *line = row(nullptr, Style::MENU_ROW_INSET);
    over->addWidget(line);
    auto *line_layout = static_cast<QBoxLayout *>(line->layout());

    ImageView *image = illustration(line, QStringLiteral("assets/") + icon + QStringLiteral(".svg"),
                                    Style::MENU_ICON_HEIGHT);
    image->setFixedHeight(Style::MENU_ICON_HEIGHT);
    image->setMinimumWidth(Style::MENU_ICON_HEIGHT);
    image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line_layout->setAlignment(image, Qt::AlignVCenter);

    TextLabel *label = text(line, caption, Style::TEXT_SIZE);
    label->setFont(AppFonts::sized(medium_font, Style::TEXT_SIZE));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line_layout->setStretch(line_layout->indexOf(label), 1);
    line_layout->setAlignment(label, Qt::AlignVCenter);

    // The router's back arrow, turned to point onwards.
    const QSize arrow_size(Style::MENU_ARROW_HEIGHT, Style::MENU_ARROW_HEIGHT);
    const QImage arrow =
        asset_image(QStringLiteral("assets/arrow.svg"), arrow_size * 2).mirrored(true, false);
    ImageView *next = illustration(line, arrow, Style::MENU_ARROW_HEIGHT);
    next->setFixedHeight(Style::MENU_ARROW_HEIGHT);
    next->setMinimumWidth(Style::MENU_ARROW_HEIGHT);
    next->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line_layout->setAlignment(next, Qt::AlignVCenter);

    ignore_pointer(line);
    return entry;
}

void MainApp::toggle_row(const QString &caption, const QString &description, const QString &key) {
    QWidget *content = card(Style::WHITE);
    QWidget *line = row(content, Style::MENU_ROW_INSET);
    auto *line_layout = static_cast<QBoxLayout *>(line->layout());

    QWidget *words = column(line, 2);
    TextLabel *heading = text(words, caption, 18);
    heading->setFont(AppFonts::sized(medium_font, 18));
    text(words, description, 14, Style::MUTED);
    line_layout->setStretch(line_layout->indexOf(words), 1);

    auto *toggle = new KitSwitch(line);
    toggle->setObjectName(QStringLiteral("Switch_") + key);
    toggle->setToolTip(caption);
    const QSize picture(Style::SWITCH_MIN_WIDTH * 2, Style::SWITCH_MIN_HEIGHT * 2);
    toggle->set_pictures(asset_image(QStringLiteral("assets/switch-on.svg"), picture),
                         asset_image(QStringLiteral("assets/switch-off.svg"), picture));
    toggle->setChecked(preference_value(preferences, key));
    line_layout->addWidget(toggle, 0, Qt::AlignVCenter);
}

void MainApp::profile() {
    title(QStringLiteral("Môj profil"));
}

void MainApp::settings() {
    title(QStringLiteral("Nastavenia upozornení"));
}

void MainApp::language_screen() {
    title(QStringLiteral("Jazyk"));
}

void MainApp::personal() {
    title(QStringLiteral("Osobné údaje"));
}
