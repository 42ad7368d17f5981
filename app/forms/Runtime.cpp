#include "Runtime.h"

#include "Image.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QProcess>

namespace vemo {

namespace {

void showMessageBox(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

bool startProgram(const QString& program) {
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

} // namespace

Runtime::Runtime(QuitFunction quit)
    : quit_(quit ? std::move(quit) : QuitFunction([] { QCoreApplication::quit(); })),
      messageBox_(showMessageBox), shell_(startProgram), random_(std::make_unique<ClockRandom>()) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->setQuitOnLastWindowClosed(false);
        // The window switcher shows it for every window, not just the menu's own.
        QGuiApplication::setWindowIcon(programIcon());
    }
}

Runtime::~Runtime() {
    // Unloaded forms go before the loaded ones, as they would have in the event loop.
    unloaded_.clear();
    forms_.clear();
}

Form* Runtime::find(std::type_index type) const {
    const auto it = forms_.find(type);
    return it == forms_.end() ? nullptr : it->second.get();
}

void Runtime::load(std::type_index type, std::unique_ptr<Form> form) {
    Form& f = *form;
    forms_.emplace(type, std::move(form));
    f.Load();
    if (realTimers_)
        f.setTimersRunning(true);
}

void Runtime::display(Form& form) {
    if (form.isVisible()) {
        form.raise();
        form.activateWindow();
    } else {
        form.show();
        form.measureText();
    }
}

void Runtime::discard(std::unique_ptr<Form> form) {
    form->setTimersRunning(false);
    form->hide();
    // The form may be running the handler that unloads it: it is deleted once that returns.
    unloaded_.push_back(std::move(form));
    QMetaObject::invokeMethod(this, &Runtime::deleteUnloaded, Qt::QueuedConnection);
}

void Runtime::deleteUnloaded() {
    unloaded_.clear();
}

void Runtime::Unload(Form& form) {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->second.get() == &form) {
            auto owned = std::move(it->second);
            forms_.erase(it);
            discard(std::move(owned));
            QMetaObject::invokeMethod(this, &Runtime::quitIfNothingLoaded, Qt::QueuedConnection);
            return;
        }
    }
}

void Runtime::End() {
    ended_ = true;
    auto forms = std::move(forms_);
    forms_.clear();
    for (auto& [type, form] : forms)
        discard(std::move(form));
    quit_();
}

void Runtime::quitIfNothingLoaded() {
    if (forms_.empty() && !ended_) {
        ended_ = true;
        quit_();
    }
}

bool Runtime::Dir(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace vemo
