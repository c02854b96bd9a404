#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

#include <cstring>

// Keeps every line the program logs while it lives (also from other threads), each passed on to
// the handler before it. With a category prefix ("tavelo"), the debug lines of the categories
// under it are written too, whatever the run's logging rules say (QT_LOGGING_RULES included).
// One lives at a time.
class LogCapture
{
public:
    explicit LogCapture(const char* debugCategories = nullptr)
    {
        {
            const QMutexLocker locker(&s_mutex);
            s_lines.clear();
        }
        s_categories = debugCategories;
        if (s_categories) {
            // installFilter runs the new filter over every category before it returns the old
            // one, so the old one is fetched first.
            s_previousFilter = QLoggingCategory::installFilter(nullptr);
            QLoggingCategory::installFilter(&LogCapture::filter);
        }
        s_previousHandler = qInstallMessageHandler(&LogCapture::keep);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(s_previousHandler);
        if (s_categories)
            QLoggingCategory::installFilter(s_previousFilter);
        s_categories = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        const QMutexLocker locker(&s_mutex);
        return s_lines;
    }

private:
    static void filter(QLoggingCategory* category)
    {
        s_previousFilter(category);
        if (std::strncmp(category->categoryName(), s_categories, std::strlen(s_categories)) == 0)
            category->setEnabled(QtDebugMsg, true);
    }
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        {
            const QMutexLocker locker(&s_mutex);
            s_lines << message;
        }
        s_previousHandler(type, context, message);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline const char* s_categories = nullptr;
    static inline QtMessageHandler s_previousHandler = nullptr;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
};
