-- The change feed: the terminals follow these tables of their store. Updates
-- carry the whole new row (the terminals patch status, payment and totals from
-- them) and deletes the old row's key.
alter publication supabase_realtime add table
  public.restaurant_orders,
  public.restaurant_tables,
  public.restaurant_products,
  public.restaurant_stock_items,
  public.team_join_requests,
  public.teams;
