#pragma once

#include "toolkit/Application.h"

#include <functional>
#include <memory>

namespace veloria {

// The program-wide instance of one form. Referring to it loads the form (hidden) when it is not loaded,
// running its OnLoad to the end before the reference goes on. An unloaded form is kept until the event
// loop is outside every handler, and a later reference loads a fresh one from its design values.
template <typename FormType> class FormSlot {
public:
    using Factory = std::function<std::unique_ptr<FormType>()>;

    FormSlot(Application& app, Factory factory) : m_app(app), m_factory(std::move(factory)) {}
    ~FormSlot() {
        if (m_form)
            m_form->unload();
    }
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;

    FormType& operator*() { return get(); }
    FormType* operator->() { return &get(); }
    FormType& get() {
        if (!m_form) {
            m_form = m_factory();
            m_form->load([this] { m_app.deleteLater(std::move(m_form)); });
        }
        return *m_form;
    }
    bool isLoaded() const { return m_form != nullptr; }

private:
    Application& m_app;
    Factory m_factory;
    std::unique_ptr<FormType> m_form;
};

} // namespace veloria
