#pragma once

#include "catalog/ProdutoAberto.h"
#include "core/FormRegistry.h"

#include <QDialog>
#include <QStringList>

// Stand-in for the windows of a product's movements (purchases against sales, entries and exits), registered under
// their class names while it lives: keeps "id|description" of every product its openers named.
class MovimentoFalso : public QDialog, public catalog::IMovimentoProduto
{
public:
    explicit MovimentoFalso(QWidget *parent = nullptr) : QDialog(parent) {}
    void defineCodigo(const QString &codigo, const QString &descricao) override
    {
        recebidos << codigo + u'|' + descricao;
    }

    static inline QStringList recebidos;

    struct Registro
    {
        Registro()
        {
            recebidos.clear();
            for (const QString &c : classes())
                forms::registra<MovimentoFalso>(c);
        }
        ~Registro()
        {
            for (const QString &c : classes())
                forms::unregisterClass(c);
        }
        static QStringList classes() { return {QStringLiteral("TConsCompVend"), QStringLiteral("TfrmRelEnt_Sai")}; }
    };
};
