using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.ExceptionServices;
using System.Threading;

using Foundation;

namespace Kestavo.Bridging {
	// The managed half of the bridge: start-up, the ties between native classes and managed
	// types, and finding or making the managed peer of a native object.
	public static partial class Runtime {
		static readonly object initialization_lock = new object ();
		static readonly Dictionary<IntPtr, Type> registered_classes = new Dictionary<IntPtr, Type> ();
		static readonly Dictionary<Type, IntPtr> class_of_type = new Dictionary<Type, IntPtr> ();
		// A list: HashSet<T> is System.Core's, and a reference to System.Core has the runtime load it,
		// and System, System.Xml, System.Configuration and Mono.Security after it, at every start.
		static readonly List<Assembly> registered_assemblies = new List<Assembly> ();
		static StartupOptions options;
		static RegistrationMap map;

		static long managed_peer_lookups;

		[ThreadStatic]
		static bool constructing_unregistered_wrapper;

		// Called by the application's Main before anything else; later calls do nothing.
		public static void Initialize ()
		{
			lock (initialization_lock) {
				if (options != null)
					return;
				var read = StartupOptions.Read (NativeBridge.bridge_runtime_initialize ());
				map = new RegistrationMap (read.RegistrationMap);
				options = read;
				if (options.SupportsDynamicRegistration)
					RegisterAssembly (typeof (NSObject).Assembly);
			}
		}

		public static bool IsInitialized => options != null;

		// How often the native bridge had to ask managed code for a peer (a diagnostic: a peer
		// that it could reuse directly costs none).
		public static long ManagedPeerLookups => Interlocked.Read (ref managed_peer_lookups);

		public static StartupOptions Options => Required (options);

		public static RegistrationMap Map => Required (map);

		static T Required<T> (T value) where T : class
		{
			if (value == null)
				throw new RuntimeException (RuntimeErrorCode.NotInitialized, "Kestavo.Bridging.Runtime.Initialize has not been called.");
			return value;
		}

		// Ties each class of the assembly marked [NativeClass] to its native class of that name.
		public static void RegisterAssembly (Assembly assembly)
		{
			lock (registered_classes) {
				if (registered_assemblies.Contains (assembly))
					return;
				registered_assemblies.Add (assembly);
				foreach (var type in assembly.GetTypes ()) {
					if (type.IsInterface)
						continue;
					var attribute = type.GetCustomAttribute<NativeClassAttribute> (false);
					if (attribute == null)
						continue;
					IntPtr cls = Libobjc.objc_getClass (attribute.Name);
					if (cls != IntPtr.Zero && !registered_classes.ContainsKey (cls))
						registered_classes [cls] = type;
				}
			}
		}

		// The managed type for a native class: its own, or that of its nearest registered superclass.
		public static Type FindType (IntPtr cls)
		{
			for (IntPtr current = cls; current != IntPtr.Zero; current = Libobjc.class_getSuperclass (current)) {
				Type type = Map.TypeOfClass (current);
				if (type != null)
					return type;
				lock (registered_classes) {
					if (registered_classes.TryGetValue (current, out type))
						return type;
				}
			}
			return null;
		}

		// The native class that instances of the managed type are made of.
		public static IntPtr GetClassHandle (Type type)
		{
			lock (class_of_type) {
				IntPtr cached;
				if (class_of_type.TryGetValue (type, out cached))
					return cached;
			}
			// A type without a class of its own is made of its nearest registered base type's class;
			// a [NativeClass] type whose class the running system lacks has none.
			IntPtr cls = IntPtr.Zero;
			for (Type current = type; current != null; current = current.BaseType) {
				cls = Map.ClassOfType (current);
				if (cls != IntPtr.Zero)
					break;
				var attribute = current.GetCustomAttribute<NativeClassAttribute> (false);
				if (attribute != null) {
					cls = Libobjc.objc_getClass (attribute.Name);
					break;
				}
			}
			lock (class_of_type)
				class_of_type [type] = cls;
			return cls;
		}

		// The first class at or above `cls` whose instances carry no peer slot: where the native
		// initialisers and the native answers of a managed subclass live.
		public static IntPtr FindNativeSuperclass (IntPtr cls)
		{
			IntPtr current = cls;
			while (current != IntPtr.Zero && NativeBridge.bridge_class_is_user_type (current) != 0)
				current = Libobjc.class_getSuperclass (current);
			return current;
		}

		public static bool IsKindOfClass (IntPtr handle, IntPtr cls)
		{
			return handle != IntPtr.Zero && cls != IntPtr.Zero &&
				Messaging.byte_objc_msgSend_IntPtr (handle, Selectors.IsKindOfClass, cls) != 0;
		}

		// The wrapper class of a [NativeProtocol] interface: the registration table's entry, else the attribute's.
		public static Type FindProtocolWrapperType (Type protocol)
		{
			uint token = Map.TokenOf (protocol);
			if (token != 0) {
				uint wrapper = NativeBridge.bridge_find_protocol_wrapper_type (token);
				if (wrapper != NativeBridge.NoWrapper)
					return Map.ResolveType (wrapper);
			}
			return protocol.GetCustomAttribute<NativeProtocolAttribute> (false)?.WrapperType;
		}

		public static T GetNSObject<T> (IntPtr handle) where T : class
		{
			bool created;
			return (T) FindOrCreatePeerOfType (handle, typeof (T), false, out created);
		}

		// ---- Called by the native bridge (looked up by name) ------------------------------

		// The peer of a native object, found or made of the type registered for its class;
		// null when that type cannot be made from a handle.
		static NSObject FindOrCreatePeer (IntPtr handle)
		{
			Interlocked.Increment (ref managed_peer_lookups);
			if (handle == IntPtr.Zero)
				return null;
			NSObject existing = TryGetPeer (handle);
			if (existing != null)
				return existing;
			Type type = FindType (Libobjc.object_getClass (handle)) ?? typeof (NSObject);
			return (NSObject) Construct (handle, type, false, true);
		}

		// A managed value of `type` for a native object: its peer when that fits, a new peer, a
		// protocol wrapper for a [NativeProtocol] interface, or a string for System.String.
		static object FindOrCreatePeerOfType (IntPtr handle, Type type, bool owns, out bool created)
		{
			Interlocked.Increment (ref managed_peer_lookups);
			created = false;
			if (handle == IntPtr.Zero)
				return null;
			if (type == typeof (string)) {
				if (!IsKindOfClass (handle, Libobjc.objc_getClass ("NSString")))
					throw new RuntimeException (RuntimeErrorCode.NotAString,
						$"Cannot convert the Objective-C object 0x{handle.ToInt64 ():x} (type: {Libobjc.ClassName (Libobjc.object_getClass (handle))}) to System.String: it is not an NSString.");
				created = true;
				return NSString.FromHandle (handle);
			}
			NSObject existing = TryGetPeer (handle);
			if (existing != null && type.IsInstanceOfType (existing))
				return existing;
			Type concrete;
			if (type.IsInterface) {
				concrete = FindProtocolWrapperType (type);
				if (concrete == null)
					throw new RuntimeException (RuntimeErrorCode.NoProtocolWrapper,
						$"The interface '{type.FullName}' has no protocol wrapper type to stand for the Objective-C object 0x{handle.ToInt64 ():x}.");
			} else {
				Type registered = FindType (Libobjc.object_getClass (handle));
				concrete = registered != null && type.IsAssignableFrom (registered) ? registered : type;
				if (!typeof (NSObject).IsAssignableFrom (concrete))
					concrete = registered ?? typeof (NSObject);
			}
			object made = Construct (handle, concrete, owns, existing == null);
			created = made != null;
			return made;
		}

		static MethodBase GetMethodFromToken (uint token)
		{
			return Map.ResolveMethod (token);
		}

		static IntPtr GetMethodHandle (MethodBase method)
		{
			return method.MethodHandle.Value;
		}

		static string GetRegisteredTypeName (IntPtr cls)
		{
			if (cls == IntPtr.Zero)
				return null;
			return (FindType (cls) ?? typeof (NSObject)).FullName;
		}

		static Exception CreateRuntimeException (int code, string message)
		{
			return new RuntimeException (code, message);
		}

		// The native object is being destroyed; its peer no longer stands for anything.
		static void UnregisterNSObject (IntPtr handle, NSObject peer)
		{
			if (peer != null && peer.Handle == handle)
				peer.OnNativeObjectDestroyed ();
		}

		// ---- Internal calls into the native bridge -----------------------------------------

		// Records `peer` as the managed peer of `handle` (in its slot, or in the bridge's table),
		// marks it as holding a native reference, and when `retain` is set takes that reference.
		[MethodImpl (MethodImplOptions.InternalCall)]
		internal static extern void CreateManagedRef (IntPtr handle, NSObject peer, bool retain);

		// `peer` gives its native reference up: it stops being recorded as holding one, then
		// the native object is sent release.
		[MethodImpl (MethodImplOptions.InternalCall)]
		internal static extern void ReleaseManagedRef (IntPtr handle, NSObject peer);

		// The recorded peer of `handle`, or null.
		[MethodImpl (MethodImplOptions.InternalCall)]
		internal static extern NSObject TryGetPeer (IntPtr handle);

		// ---- Making peers -------------------------------------------------------------------

		// True once for the peer that Construct is making as an unrecorded wrapper.
		internal static bool TakeUnregisteredWrapperRequest ()
		{
			bool requested = constructing_unregistered_wrapper;
			constructing_unregistered_wrapper = false;
			return requested;
		}

		// Through the type's (IntPtr) constructor; null when it has none.
		static object Construct (IntPtr handle, Type type, bool owns, bool register)
		{
			if (type.IsAbstract)
				return null;
			var constructor = type.GetConstructor (BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic,
				null, new [] { typeof (IntPtr) }, null);
			if (constructor == null)
				return null;
			bool outer = constructing_unregistered_wrapper;
			constructing_unregistered_wrapper = !register;
			object made;
			try {
				made = constructor.Invoke (new object [] { handle });
			} catch (TargetInvocationException e) when (e.InnerException != null) {
				ExceptionDispatchInfo.Capture (e.InnerException).Throw ();
				throw;
			} finally {
				constructing_unregistered_wrapper = outer;
			}
			if (owns)
				Messaging.void_objc_msgSend (handle, Selectors.Release);  // the caller's reference was handed over
			return made;
		}
	}
}
