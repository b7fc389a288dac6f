#include "catalog/inclusao/Deposito.h"

#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/GravaProduto.h"
#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGeraisBase.h"
#include "core/janelas/Formulario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace inclusao
{
namespace
{
QLineEdit *limitado(QWidget *dono, const char *nome, int tamanho)
{
    QLineEdit *e = campos::campo(dono, nome);
    TFormBase::setMaxLength(e, tamanho);
    return e;
}

TRadioGroup *opcoes(QWidget *dono, const char *nome, const char *titulo, const QStringList &itens, int inicial)
{
    auto *r = new TRadioGroup(QString::fromUtf8(titulo), itens, dono);
    r->setObjectName(QString::fromLatin1(nome));
    r->setItemIndex(inicial);
    return r;
}
} // namespace

QWidget *ControlesDeposito::paginaDeposito()
{
    auto *a = new QWidget;
    edt_DescGondola1 = limitado(a, "edt_DescGondola1", 35);
    edt_CompGondola = limitado(a, "edt_CompGondola", 10);
    edt_AltGondola = limitado(a, "edt_AltGondola", 10);
    edt_LargGondola = limitado(a, "edt_LargGondola", 10);
    edt_AndarGondola = limitado(a, "edt_AndarGondola", 10);
    edt_QtdGondola = limitado(a, "edt_QtdGondola", 8);
    edt_QtdMinimaGondola = limitado(a, "edt_QtdMinimaGondola", 8);
    RadioGroup1 = opcoes(a, "RadioGroup1", " Localização Gondola (Entrada) ",
                         {QStringLiteral("0-Lado Direito "), QStringLiteral("1-Lado Esquerdo"),
                          QStringLiteral("2-Cabeça de Gondola, Entrada"), QStringLiteral("3-Cabeça de Gondola, Final"),
                          QStringLiteral("4-Refrigerados"), QStringLiteral("5-Congelados"),
                          QStringLiteral("6-Salgados"), QStringLiteral("7-Outros")},
                         7);
    edt_CompPrateleira = limitado(a, "edt_CompPrateleira", 10);
    edt_AlturaPrateleira = limitado(a, "edt_AlturaPrateleira", 10);
    edt_LarguraPrateleira = limitado(a, "edt_LarguraPrateleira", 10);
    edt_QtdBase = limitado(a, "edt_QtdBase", 10);
    edt_Altura = limitado(a, "edt_Altura", 10);
    edt_TotalPalet = limitado(a, "edt_TotalPalet", 10);
    edt_PesoPalet = limitado(a, "edt_PesoPalet", 10);
    edt_TempMaxima = limitado(a, "edt_TempMaxima", 10);
    edt_TempMinima = limitado(a, "edt_TempMinima", 10);
    edt_VidaUtil = limitado(a, "edt_VidaUtil", 8);
    edt_Empilhamento = limitado(a, "edt_Empilhamento", 8);
    edt_Rua = limitado(a, "edt_Rua", 20);
    edt_Predio = limitado(a, "edt_Predio", 20);
    edt_Nivel = limitado(a, "edt_Nivel", 3);
    Rd_Lado = opcoes(a, "Rd_Lado", " Lado ", {QStringLiteral("0 Lado Direito"), QStringLiteral("1 Lado Esquerdo")}, 1);
    Ck_Perecivel = campos::caixa(a, "Ck_Perecivel", "Prececível", true);
    Ck_Fragil = campos::caixa(a, "Ck_Fragil", "Frágil", false);

    auto *g = new QGridLayout(a);
    const auto grupo = [a, g](const char *titulo, int linha,
                              std::initializer_list<std::pair<const char *, QWidget *>> campos) {
        g->addWidget(janelas::rotulo(QString::fromUtf8(titulo), a), linha, 0, 1, 8);
        int c = 0;
        for (auto [r, w] : campos)
        {
            g->addWidget(janelas::rotulo(QString::fromUtf8(r), a), linha + 1, c);
            g->addWidget(w, linha + 2, c++);
        }
    };
    grupo("Gondola", 0,
          {{"Descrição / Localização Gondola", edt_DescGondola1}, {"Comprimento (m)", edt_CompGondola},
           {"Altura (m)", edt_AltGondola}, {"Largura (m)", edt_LargGondola}, {"Andar da Gondola", edt_AndarGondola},
           {"Quantidade na Gondola", edt_QtdGondola}, {"Qtd. Mínima na Gondola", edt_QtdMinimaGondola}});
    grupo("Prateleira", 3,
          {{"Comprimento (m)", edt_CompPrateleira}, {"Altura (m)", edt_AlturaPrateleira},
           {"Largura (m)", edt_LarguraPrateleira}});
    grupo("Paletização", 6,
          {{"Quantidade Base", edt_QtdBase}, {"Quantidade Altura", edt_Altura}, {"Total p/ Palet", edt_TotalPalet},
           {"Peso Palet (KG)", edt_PesoPalet}});
    grupo("Informações de Estocagem", 9,
          {{"Temperatura Máxima", edt_TempMaxima}, {"Temperatura Mínima", edt_TempMinima},
           {"Vida Útil em Dias", edt_VidaUtil}, {"Empilhamento Máximo", edt_Empilhamento}});
    grupo("Localização", 12, {{"Rua", edt_Rua}, {"Prédio", edt_Predio}, {"Nível", edt_Nivel}});
    g->addWidget(Rd_Lado, 14, 3, 1, 2);
    g->addWidget(Ck_Perecivel, 14, 5);
    g->addWidget(Ck_Fragil, 14, 6);
    g->addWidget(RadioGroup1, 0, 8, 12, 1);
    g->setRowStretch(15, 1);
    return a;
}

QStringList ControlesDeposito::camposLoja() const
{
    const auto numero = [](const QLineEdit *e) {
        return e->text().trimmed().isEmpty() ? QString() : decimal(e->text());
    };
    const auto inteiro = [](const QLineEdit *e) {
        return e->text().trimmed().isEmpty() ? QString() : TFuncGeraisBase::So_NumerosT(e->text());
    };
    const auto texto = [](const QLineEdit *e) {
        return e->text().trimmed().isEmpty() ? QString() : TFuncGeraisBase::campoTripa(e->text());
    };
    const auto marca = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto posicao = [](const TRadioGroup *r) {
        return r->ItemIndex() < 0 ? QString() : QString::number(r->ItemIndex());
    };
    return {posicao(RadioGroup1),         texto(edt_DescGondola1),      numero(edt_CompGondola),
            numero(edt_AltGondola),       numero(edt_LargGondola),      inteiro(edt_AndarGondola),
            inteiro(edt_QtdGondola),      inteiro(edt_QtdMinimaGondola), numero(edt_CompPrateleira),
            numero(edt_AlturaPrateleira), numero(edt_LarguraPrateleira), inteiro(edt_QtdBase),
            inteiro(edt_Altura),          inteiro(edt_TotalPalet),      numero(edt_PesoPalet),
            numero(edt_TempMaxima),       numero(edt_TempMinima),       inteiro(edt_VidaUtil),
            inteiro(edt_Empilhamento),    texto(edt_Rua),               texto(edt_Predio),
            inteiro(edt_Nivel),           marca(Ck_Perecivel),          marca(Ck_Fragil),
            posicao(Rd_Lado)};
}
} // namespace inclusao
