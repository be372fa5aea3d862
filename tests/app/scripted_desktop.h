#pragma once
// A desktop with scripted answers that records every question the window asks.
#include "desktop.h"

#include <QList>
#include <QStringList>
#include <functional>

class ScriptedDesktop : public Desktop {
public:
    struct Call {
        QString
            Kind; // "open", "save", "folder", "item", "question", "information", "warning", "error", "launch"
        QString Title;
        QString Text; // message text, or the dialog's start folder, or the launched file
    };

    // Answers taken in order; an empty or missing answer is a cancelled dialog.
    QStringList OpenAnswers;
    QStringList SaveAnswers;
    // The file type chosen in each save dialog; none: the one selected when it opened.
    QStringList SaveFilterAnswers;
    QStringList FolderAnswers;
    QStringList ItemAnswers;
    // The items the last list offered, and the one it had selected.
    QStringList Items;
    int ItemSelected = -1;
    QList<bool> QuestionAnswers;
    // Runs while a dialog or message box would be open.
    std::function<void()> WhileOpen;

    QList<Call> Calls;
    // What the last save dialog offered and had selected when it opened.
    QString SaveFilter;
    QString SaveSelectedFilter;

    QList<Call> CallsOf(const QString& kind) const {
        QList<Call> out;
        for (const Call& c : Calls)
            if (c.Kind == kind) out << c;
        return out;
    }

    QString GetOpenFileName(QWidget*, const QString& caption, const QString& dir, const QString&) override {
        return Answer("open", caption, dir, OpenAnswers);
    }
    QString GetSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter) override {
        SaveFilter = filter;
        SaveSelectedFilter = selectedFilter ? *selectedFilter : QString();
        if (selectedFilter && !SaveFilterAnswers.isEmpty()) *selectedFilter = SaveFilterAnswers.takeFirst();
        return Answer("save", caption, dir, SaveAnswers);
    }
    QString GetExistingDirectory(QWidget*, const QString& caption, const QString& dir) override {
        return Answer("folder", caption, dir, FolderAnswers);
    }
    QString ChooseItem(QWidget*, const QString& title, const QString& label, const QStringList& items,
                       int current) override {
        Items = items;
        ItemSelected = current;
        return Answer("item", title, label, ItemAnswers);
    }
    bool Question(QWidget*, const QString& title, const QString& text) override {
        Record("question", title, text);
        return QuestionAnswers.isEmpty() ? false : QuestionAnswers.takeFirst();
    }
    void Information(QWidget*, const QString& title, const QString& text) override {
        Record("information", title, text);
    }
    void Warning(QWidget*, const QString& title, const QString& text) override {
        Record("warning", title, text);
    }
    void Error(QWidget*, const QString& title, const QString& text) override { Record("error", title, text); }
    bool OpenWithAssociatedProgram(const QString& file) override {
        Record("launch", QString(), file);
        return true;
    }

private:
    void Record(const QString& kind, const QString& title, const QString& text) {
        Calls << Call{kind, title, text};
        if (WhileOpen) WhileOpen();
    }
    QString Answer(const QString& kind, const QString& caption, const QString& dir, QStringList& answers) {
        Record(kind, caption, dir);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
