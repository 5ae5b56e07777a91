#pragma once

#include "assets/BuiltinPictures.h"
#include "common/SaverSettings.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace veloria {

// The settings dialog: a fixed dialog window on light grey.
class Form2 : public Form {
public:
    Form2(Application& app, const SaverSettings& settings);

private:
    const SaverSettings& m_settings;
};

} // namespace veloria
