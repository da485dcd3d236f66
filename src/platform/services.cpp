/*
 * Implements Form's showing, closing and repainting on top of its Services, and GuardedCall, which
 * shows an escaped exception in a stop box. Show and ShowModal throw std::logic_error without
 * services; Close and Repaint then skip only the services call.
 */
#include "platform/services.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace vx {

Form::Form(std::string name, std::string caption, int width, int height)
    : Control(std::move(name), ControlKind::Form, std::move(caption)) {
  Width = width;
  Height = height;
}

namespace {
Services& Need(Services* services) {
  if (!services) throw std::logic_error("form shown before it has services");
  return *services;
}
}  // namespace

void Form::Show() {
  Services& services = Need(services_);
  if (OnShow) OnShow();
  SetVisible(true);
  services.ShowForm(*this);
}

int Form::ShowModal() {
  Services& services = Need(services_);
  // Cleared so a result left by an earlier showing cannot answer this one.
  modalResult_ = kIdNone;
  if (OnShow) OnShow();
  SetVisible(true);
  int result = services.ShowModal(*this);
  SetVisible(false);
  // Stored so ModalResult reports the answer even when the services, not a button, chose it.
  modalResult_ = result;
  return result;
}

bool Form::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(canClose);
  if (!canClose) return false;
  if (OnClose) OnClose();
  SetVisible(false);
  if (services_) services_->HideForm(*this);
  return true;
}

void Form::Repaint() {
  if (services_) services_->RepaintForm(*this);
}

void Form::SetModalResult(int result) {
  modalResult_ = result;
  Changed();
}

bool GuardedCall(Services& services, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    services.MessageBox(e.what(), kApplicationTitle, kMbOk | kMbIconStop);
  } catch (...) {
    // An exception not derived from std::exception carries no message, so the box shows empty
    // text.
    services.MessageBox("", kApplicationTitle, kMbOk | kMbIconStop);
  }
  return false;
}

}  // namespace vx
