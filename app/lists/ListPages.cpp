#include "app/lists/ListPage.h"

namespace maplewick {

template class TListPage<TTaskListTraits>;
template class TListPage<TConversationListTraits>;
template class TListPage<TShoppingListTraits>;

} // namespace maplewick
