// The controls a user can work in a window, found by walking its widget
// tree: a new button is an action the moment it exists. Each is named by its
// window and object path ("MainWindow/settingModule/flipBox"), as a finding
// must name what a user would click.
#pragma once

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class CampaignStreams;

class ControlWalker {
public:
    enum Kind { Button, Combo, Slider, Field, Spin, Tabs, Table, Canvas };

    struct Control {
        QPointer<QWidget> widget;
        Kind kind;
        QString name;
    };

    // The enabled, visible controls of window, parts of other controls
    // (a spin box's line edit, a combo box's list) left out.
    static QVector<Control> controlsOf(QWidget* window);
    // The object path of w inside its window; a widget without an object
    // name is its class and its place among its siblings of that class.
    static QString nameOf(const QWidget* w);

    // Works the control as a user would, drawing what to do from streams;
    // returns what was done ("click", "key Down", "type \"1,5\"").
    static QString work(const Control& control, CampaignStreams& streams);
};
