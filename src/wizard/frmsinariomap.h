#pragma once

#include "map/scenariomap.h"
#include "project/projectchange.h"

#include <QTimer>
#include <QColor>
#include <QRectF>
#include <QWidget>

class EditorServices;
class MascotDocument;
class SettingChain;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;

// "シナリオマップ": the whole conversation as a map, with the check's
// findings in colour. It writes nothing into the project: a double click
// on a scenario or a click on an arrow shows it in the conversation
// editor, and every edit reaches the map through the document.
class frmSinarioMap : public QWidget
{
    Q_OBJECT

public:
    frmSinarioMap(MascotDocument &document, EditorServices &services, SettingChain &chain, QWidget *parent = nullptr);

    const ScenarioMap &map() const { return m_map; }
    QGraphicsScene *scene() const { return m_scene; }
    // The questions as the arrows draw them: the text, the scene rectangle
    // it fills and its colour.
    struct DrawnLabel
    {
        QString text;
        QRectF rect;
        QColor colour;
    };
    QList<DrawnLabel> drawnLabels() const;

    QGraphicsView *view = nullptr;
    QPushButton *cmdFit = nullptr;
    QPushButton *cmdRelayout = nullptr;
    QLabel *lblLegend = nullptr;

    // Lays the map out again from the project now: the boxes that were
    // there keep their places, unless `afresh` lays the whole map out anew.
    void rebuild(bool afresh = false);
    // An edit changed what the map shows: it is laid out again once the
    // typing pauses.
    bool rebuildPending() const { return m_later.isActive(); }
    // The whole map in the window.
    void fitAll();
    // What a double click on a node and a click on an arrow do.
    void showScenario(int scenario);
    void showEntry(int scenario, int entry);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void draw();
    // An edit reaches the map only when it changed what the map shows.
    void follow(const ProjectChanges &parts);

    MascotDocument &m_document;
    EditorServices &m_services;
    SettingChain &m_chain;
    QGraphicsScene *m_scene;
    ScenarioMap m_map;
    // Typing changes the project at every key: the map follows once the
    // typing pauses.
    QTimer m_later;
    bool m_fitted = false;
    // What the map shows of each scenario, as it was last laid out.
    QList<QString> m_shown;
};
