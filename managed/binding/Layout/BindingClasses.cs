// Classes the binding defines natively in the executable; their instances carry a peer slot.
using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("Foundation_ActionDispatcher")]
	public class ActionDispatcher : NSObject {
		protected internal ActionDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_Dispatcher")]
	public class Dispatcher : NSObject {
		protected internal Dispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_SynchronizationContextDispatcher")]
	public class SynchronizationContextDispatcher : Dispatcher {
		protected internal SynchronizationContextDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_AsyncDispatcher")]
	public class AsyncDispatcher : Dispatcher {
		protected internal AsyncDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_AsyncSynchronizationContextDispatcher")]
	public class AsyncSynchronizationContextDispatcher : AsyncDispatcher {
		protected internal AsyncSynchronizationContextDispatcher (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_Disposer")]
	public class Disposer : NSObject {
		protected internal Disposer (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_UrlSessionHandlerDelegate")]
	public class UrlSessionHandlerDelegate : NSObject {
		protected internal UrlSessionHandlerDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("Foundation_UrlSessionHandlerInputStream")]
	public class UrlSessionHandlerInputStream : NSInputStream {
		protected internal UrlSessionHandlerInputStream (IntPtr handle) : base (handle)
		{
		}
	}
}
