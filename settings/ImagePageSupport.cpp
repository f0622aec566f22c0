/*
 * Carries out the shared page helpers by handing each to an application-wide singleton: the device
 * wrapper answers the camera test and the prompt service shows boxes and toasts, while the
 * builders only create and place widgets.
 */
#include "ImagePageSupport.h"

#include <QBoxLayout>
#include <QLabel>

#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QCombineImageParamWidget.h"

bool ImagePageSupport::isCameraUsable()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    // Connect() is asked first, so the sleeping state is asked only once a camera is connected.
    return sdk.Connect() && !sdk.isSleeping();
}

void ImagePageSupport::notice(QWidget* page, const QString& text)
{
    UiPrompts::instance().notice(page, text);
}

void ImagePageSupport::toast(const QString& text, bool success)
{
    UiPrompts::instance().toast(text, success ? kToastSuccess : kToastFailure, kToastMs);
}

QLabel* ImagePageSupport::makeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label_FF_85_14"));
    return label;
}

QCombineImageParamWidget* ImagePageSupport::makeValueControl(QWidget* parent, QBoxLayout* row, int minimum,
                                                             int maximum, int initial)
{
    auto* control = new QCombineImageParamWidget(parent);
    control->setMaxValue(maximum);
    control->setMinValue(minimum);
    control->setValue(initial);
    // Index 0 puts the control ahead of whatever the row already holds: a unit label added earlier
    // ends up on its right.
    row->insertWidget(0, control);
    return control;
}
