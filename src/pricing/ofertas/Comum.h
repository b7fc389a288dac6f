#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// What the offer and buy-X-take-Y windows share.
namespace ofertas
{
inline const QString TituloOferta = QStringLiteral("Oferta");
inline const QString TituloDatas = QStringLiteral("Datas");
inline const QString TituloInclusao = QStringLiteral("Inclusão Promoção");

// A line edit named `nome` of a fixed width.
QLineEdit *campo(QWidget *pai, const char *nome, int largura);
} // namespace ofertas
