-- The change feed also carries the delivery areas and the couriers: an area
-- added on one terminal must be offered (and its fee charged) by the point
-- of sale of every other terminal without a reload.
alter publication supabase_realtime add table
  public.restaurant_delivery_areas,
  public.restaurant_couriers;
