#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QGridLayout;
class QLabel;
class QWidget;

// The frame of the step-by-step guide cards: a picture area on top (subclasses put their picture
// into pictureLayout()), a title, a text card with a heading and a description, and a row with
// the step counter, a skip and a next button, plus a close cross in the corner. It counts the
// steps and drives the navigation; subclasses fill the texts of each step.
class GuideDialog : public QDialog
{
    Q_OBJECT
public:
    GuideDialog(QWidget* parent, int stepCount);
    ~GuideDialog() override;

    int currentStep() const { return m_currentStep; }
    int stepCount() const { return m_stepCount; }

    QLabel* titleLabel() const { return m_title; }
    QLabel* headingLabel() const { return m_heading; }
    QLabel* descriptionLabel() const { return m_description; }
    QLabel* counterLabel() const { return m_counter; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* skipButton() const { return m_skip; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* closeButton() const { return m_close; }
    QWidget* pictureArea() const { return m_picture; }
    QGridLayout* pictureLayout() const { return m_pictureLayout; }

    // Shows one step; the frame's version does nothing.
    virtual void updateTextContent(int step);
    // Window flags, the close cross, then initTextContent().
    virtual void setupUI();
    // Builds the steps' texts; the frame's version does nothing.
    virtual void initTextContent();

    // Connects the buttons: next advances (past the last step it returns to step 0 and closes);
    // skip and the close cross return to step 0 and close.
    void initConnect();
    // Goes back to the first step and shows it, so counter and content agree when reopened.
    void showFirstStep();

signals:
    void sigClose();

public slots:
    void onClose();

private slots:
    void onNext();

protected:
    void closeEvent(QCloseEvent* event) override;
    // For subclasses that step back.
    void setCurrentStep(int step) { m_currentStep = step; }

private:
    void addCloseButton();

    int m_stepCount = 0;
    int m_currentStep = 0;
    QWidget* m_picture = nullptr;
    QGridLayout* m_pictureLayout = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_counter = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_skip = nullptr;
    QPushButton* m_next = nullptr;
    QPointer<QPushButton> m_close;
};
