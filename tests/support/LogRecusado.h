#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport
{
// A window fixture (on testsupport::Logado) whose database refuses change-log rows: a save or a deletion whose log
// row cannot be written must say so alone and keep the record as it was.
template <class Base> class ComLogRecusado : public Base
{
protected:
    // A step that saves or deletes, and the one text it must show (under its own title, when given).
    struct Caso
    {
        const char *nome;
        std::function<void()> passo;
        QString texto;
        QString titulo = {};
    };

    // From here on every row written to the change log is refused.
    void recusaLog()
    {
        this->exec(QStringLiteral(
            "CREATE FUNCTION recusa_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
            "'log recusado'; END $$; CREATE TRIGGER recusa_log BEFORE INSERT ON log_alteracoes FOR EACH ROW "
            "EXECUTE FUNCTION recusa_log()"));
    }

    // A grid window's row chosen and deleted, its question answered yes.
    template <class W> void excluiLinha(W &w, int linha)
    {
        w.StringGrid->setRow(linha);
        w.StringGridClick();
        this->dialogs.answerYes();
        w.btnDeletarClick();
    }

    // Each step with the boxes emptied first: its text alone, under its title or `titulo`; `depois` checks what stayed
    // and puts the window back for the next step. Nothing reaches the change log.
    void confere(std::initializer_list<Caso> casos, const QString &titulo, const std::function<void()> &depois = {})
    {
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(c.nome);
            this->dialogs.clear();
            c.passo();
            EXPECT_EQ(this->dialogs.messages(), QStringList{c.texto});
            EXPECT_EQ(this->dialogs.lastTitle(), c.titulo.isEmpty() ? titulo : c.titulo);
            if (depois)
                depois();
        }
        EXPECT_EQ(this->scalar(QStringLiteral("SELECT count(*) FROM log_alteracoes")), QStringLiteral("0"));
    }
};

inline const QString NaoAlterado = QStringLiteral("Erro Gravação Log Alterações. Registro não alterado.");
inline const QString NaoExcluido = QStringLiteral("Erro Gravação Log Alterações. Registro não excluído.");
} // namespace testsupport
