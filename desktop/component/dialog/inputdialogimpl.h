#pragma once

#include "dialog.h"

#include <QList>

#include <memory>
#include <utility>

// Wraps any callable taking the text and answering true (passes) or false as a text check.
template <typename Callable>
class LamdaCheckable : public ICheckable
{
public:
    explicit LamdaCheckable(Callable callable) : m_callable(std::move(callable)) {}
    bool checkString(const QString &text) override { return m_callable(text); }

private:
    Callable m_callable;
};

template <typename Callable>
std::shared_ptr<ICheckable> makeLamdaCheckable(Callable callable)
{
    return std::make_shared<LamdaCheckable<Callable>>(std::move(callable));
}

// A one-line text prompt that re-runs its checks on every change and accepts only text that
// passes them all; types 2 and 3 ask for a preset name of at most 40 UTF-16 code units.
class InputDialogImpl : public BaseDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 40;

    explicit InputDialogImpl(DialogType type = DialogNone, QWidget *parent = nullptr);

    void addTipCheck(const QString &tip, std::shared_ptr<ICheckable> check);
    QString getInputText() const;
    void setInputText(const QString &text);
    void setPlaceholderText(const QString &text);
    void setPasswordMode(bool on);
    void setTipText(const QString &text);
    void setupTips(bool hide);
    // The title is shown as written (escaped) and label and window follow its wrapped height.
    void setDialogTitle(const QString &title) override;

    // The first `limit` code units of text, one fewer when the cut would split a surrogate pair.
    static QString cutToLength(const QString &text, int limit);

public slots:
    bool checkString(const QString &text) override;

protected:
    void createLayout() override;
    void setupStyle() override;
    QLabel *createTitleLabel() override;
    QLabel *createContentLabel() override;
    QLabel *createIconLabel() override;
    QLineEdit *createInputField() override;
    QLabel *createInputTips() override;
    QPushButton *createConfirmButton() override;
    QPushButton *createCancelButton() override;
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    // In the order they were added: when several fail, the first one added shows its tip.
    QList<std::pair<std::shared_ptr<ICheckable>, QString>> m_checks;
};
